/*
 * Sends pointer events at canvas points and counts the clicks that come out of buttons, alone or
 * under a parent that drags, groups or masks. Every button is made by MakeButton, which ties its
 * click signal to a counter of the test. The canvas is 1080 × 1920 with y going up, and boxes are
 * given by centre and size, so {540, 960} with {400, 200} covers 340 to 740 across and 860 to 1060
 * up.
 */
#include "platform/ui/button.h"

#include <vector>

#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "ui_fixture.h"

namespace velmora::ui {
namespace {

class ButtonTest : public UiTest {
protected:
    // A button with an image, which counts its clicks in `clicks`.
    Button& MakeButton(engine::Vec2 center, engine::Vec2 size, engine::Object* parent, int& clicks) {
        engine::Object& object = Box("button", center, size, parent);
        object.Add<Image>();
        auto& button = object.Add<Button>();
        counters.push_back(button.Clicked.Subscribe([&clicks] { ++clicks; }));
        return button;
    }

    // Keeps the subscriptions for the length of the test; a button's clicks are counted only while
    // its subscription is held.
    std::vector<Subscription> counters;
};

TEST_F(ButtonTest, ATapOnItClicksOnceAndATapBesideOrAPressReleasedElsewhereDoesNot) {
    int clicks = 0;
    MakeButton({540, 960}, {400, 200}, nullptr, clicks);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    Tap({900, 960});
    engine::input::PointerDown({540, 960});
    // Pressed on the button but released far off it: both ends have to be on the button for a
    // click.
    engine::input::PointerUp({1000, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, APressThatTurnsIntoADragOfItsParentIsNoClick) {
    engine::Object& list = Box("list", {540, 960}, {1080, 1920});
    // The least a parent needs to claim drags: it says that it wants them and handles nothing
    // else.
    struct Dragger : engine::Component, engine::PointerHandler {
        bool WantsDrag() const override { return true; }
    };
    list.Add<Dragger>();
    int clicks = 0;
    MakeButton({540, 1500}, {400, 200}, &list, clicks);
    // Moves 60 units but ends at 1560, still on the button, which reaches up to 1600. So it is the
    // drag that cancels the click, not a release outside.
    Drag({540, 1500}, {540, 1560});
    EXPECT_EQ(clicks, 0);
    Drag({540, 1500}, {545, 1510});  // within the drag threshold
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressingTintsItsImageAndANonInteractableButtonIsDimmedAndTakesNoTap) {
    int clicks = 0;
    Button& button = MakeButton({540, 960}, {400, 200}, nullptr, clicks);
    Image& image = *button.Get<Image>();
    engine::input::PointerDown({540, 960});
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.StateTint(), Button::Tints{}.pressed);
    engine::input::PointerUp({540, 960});
    EXPECT_FALSE(button.IsPressed());
    // White is the neutral state tint, which leaves the image's own colour as it is.
    EXPECT_EQ(image.StateTint(), engine::kWhite);
    EXPECT_EQ(clicks, 1);

    // What the player sees: the state tint is laid over the image's own colour, which stays as it was.
    button.SetTints({.normal = engine::kWhite, .pressed = engine::kBlack, .disabled = {1, 0, 0, 0.5f}});
    image.SetTint({0, 1, 0, 1});
    button.SetInteractable(false);
    // A disabled button is no target at all, which is asked of the input itself before the tap is
    // tried.
    EXPECT_FALSE(engine::input::WouldTap({540, 960}));
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(image.Tint(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(image.StateTint(), (engine::Color{1, 0, 0, 0.5f}));

    button.SetInteractable(true);
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ScaleFeedbackShrinksWhilePressedAndComesBack) {
    int clicks = 0;
    Button& button = MakeButton({540, 960}, {400, 200}, nullptr, clicks);
    button.SetFeedback(Button::Feedback::kScale);
    engine::input::PointerDown({540, 960});
    // Read with no frame run in between: the scale changes with the press itself, not over time.
    EXPECT_FLOAT_EQ(button.Transform().Scale().x, 0.95f);
    engine::input::PointerUp({540, 960});
    EXPECT_FLOAT_EQ(button.Transform().Scale().x, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, GroupsDecideWhetherTapsReachTheButtonOrPassBeneath) {
    int underClicks = 0, clicks = 0;
    // Fills the canvas and is made first, so it lies beneath the panel and gets whatever the panel
    // lets through.
    MakeButton({540, 960}, {1080, 1920}, nullptr, underClicks);
    engine::Object& panel = Box("panel", {540, 960}, {1080, 1920});
    auto& group = panel.Add<CanvasGroup>();
    MakeButton({540, 960}, {400, 200}, &panel, clicks);

    // Not interactable but still blocking: the group's button is hit and does nothing, and the tap
    // ends there.
    group.SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(underClicks, 0);  // swallowed, not passed on

    group.SetInteractable(true);
    // No longer blocking: the group is passed over as if it were not there, though its button
    // could take a tap.
    group.SetBlocksRaycasts(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(underClicks, 1);

    group.SetBlocksRaycasts(true);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(underClicks, 1);
}

TEST_F(ButtonTest, AMaskCutsOffTapsOutsideItsRectangle) {
    // The mask shows 440 to 640 across while the button in it covers 340 to 740, so a tap at 700
    // is on the button but cut off.
    engine::Object& window = Box("window", {540, 1500}, {200, 200});
    window.Add<Mask>();
    int clicks = 0;
    MakeButton({540, 1500}, {400, 200}, &window, clicks);
    Tap({700, 1500});  // on the button, outside the mask
    EXPECT_EQ(clicks, 0);
    Tap({540, 1500});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace velmora::ui
