/*
 * Drives a scroll view with pointer, wheel, tween and scrollbar input, then reads back the
 * content's anchored y. That y is 0 when the top of the content is in view and grows to 2000 - 800
 * = 1200 at the bottom, while the normalised position runs the other way, from 1 down to 0.
 * Gliding and springing back take time, so those tests run frames between the input and the check.
 */
#include "platform/ui/scroll_view.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/scrollbar.h"
#include "ui_fixture.h"

namespace velmora::ui {
namespace {

// A viewport of 600 × 800 centred on the canvas (bottom 560, top 1360) over content 2000 high, hung from its top.
class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Object& root = Box("scroll", {540, 960}, {600, 800});
        root.Add<Image>();
        scroll = &root.Add<ScrollView>();
        engine::Object& viewport = root.AddChild("viewport");
        viewport.Transform().Stretch();
        viewport.Add<Mask>();
        content = &viewport.AddChild("content");
        content->Transform().SetAnchors({0, 1}, {1, 1});
        content->Transform().SetPivot({0.5f, 1});
        content->Transform().SetSizeDelta({0, 2000});
        scroll->SetViewport(viewport);
        scroll->SetContent(*content);
        engine::Object& item = content->AddChild("item");
        item.Transform().Place({0.5f, 1}, {0, -700}, {400, 150});  // centred at 660
        item.Add<Image>();
        button = &item.Add<Button>();
        clicks = button->Clicked.Subscribe([this] { ++clicked; });
    }

    float ContentY() const { return content->Transform().AnchoredPosition().y; }

    ScrollView* scroll = nullptr;
    engine::Object* content = nullptr;
    Button* button = nullptr;
    int clicked = 0;
    Subscription clicks;
};

TEST_F(ScrollViewTest, ADragMovesTheContentAndAShortTapReachesTheButtonInside) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    // Slowly, so that it hardly glides; the content follows the pointer from where the drag began.
    Drag({540, 660}, {540, 660 + 300}, 10, 0.1f);
    EXPECT_EQ(clicked, 0);
    // Ten steps of 30 units: the first one only starts the drag, so the content travels the other
    // 9 * 30 = 270.
    EXPECT_NEAR(ContentY(), 300 - 30, 0.01f);
    RunFrames(300);
    // The button rises with the content, so its centre is worked out again; it must stay below the
    // viewport's top edge at 1360 for the tap to reach it.
    const float item = 660 + ContentY();
    ASSERT_LT(item, 1300);
    Tap({540, item});
    EXPECT_EQ(clicked, 1);
    // Two steps of under 6 units each are too short to become a drag, so the release still counts
    // as a click.
    Drag({540, item}, {545, item + 10}, 2);
    EXPECT_EQ(clicked, 2);
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndStopsAndAPullPastTheEndSpringsBack) {
    Drag({540, 700}, {540, 1000}, 5);  // 300 units in 5 frames
    const float released = ContentY();
    RunFrames(10);
    EXPECT_GT(ContentY(), released + 50);
    RunFrames(600);
    const float rested = ContentY();
    RunFrames(10);
    EXPECT_FLOAT_EQ(ContentY(), rested);

    // Pulled down past the top: the content follows less than the pointer, then comes back.
    scroll->SetVerticalNormalizedPosition(1);
    engine::input::PointerDown({540, 1300});
    // Twenty moves of 20 units pull 400 down from the top, where the content has no range left;
    // hence a y between -400 and 0.
    for (int y = 1280; y >= 900; y -= 20) {
        engine::input::PointerMove({540, static_cast<float>(y)});
        RunFrames();
    }
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -400);
    engine::input::PointerUp({540, 900});
    RunFrames(120);
    EXPECT_NEAR(ContentY(), 0, 0.01f);
}

TEST_F(ScrollViewTest, NormalisedPositionRunsFromTheBottomToTheTopAndTheWheelScrolls) {
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(ContentY(), 1200);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    scroll->SetVerticalNormalizedPosition(0.25f);
    // 1200 * (1 - 0.25) = 900.
    EXPECT_FLOAT_EQ(ContentY(), 900);

    scroll->SetScrollSensitivity(100);
    engine::input::Scroll({540, 960}, 2);  // away from the player: towards the top
    // 2 steps of the wheel * 100 take y from 900 to 700 within the call itself, as no frame is run
    // here.
    EXPECT_FLOAT_EQ(ContentY(), 700);
    // This asks for 5000 units with 700 left; the wheel stops at the end of the range and does not
    // pull past it.
    engine::input::Scroll({540, 960}, 50);
    EXPECT_FLOAT_EQ(ContentY(), 0);

    float reported = -1;
    const Subscription heard = scroll->ValueChanged.Subscribe([&](engine::Vec2 at) { reported = at.y; });
    engine::tween::Float([this] { return scroll->VerticalNormalizedPosition(); },
                         [this](float at) { scroll->SetVerticalNormalizedPosition(at); }, 0, 0.3f);
    // 30 frames last 0.5 s, so the 0.3 s tween is over and has landed exactly on its target.
    RunFrames(30);
    EXPECT_FLOAT_EQ(ContentY(), 1200);
    EXPECT_FLOAT_EQ(reported, 0);
}

TEST_F(ScrollViewTest, AScrollbarShowsTheVisibleShareAndMovesTheContent) {
    engine::Object& bar = Box("bar", {900, 960}, {20, 800});
    auto& scrollbar = bar.Add<Scrollbar>();
    bar.Add<Image>();
    engine::Object& handle = bar.AddChild("handle");
    handle.Transform().Stretch();
    scrollbar.SetHandleRect(handle);
    scroll->SetVerticalScrollbar(scrollbar);
    // The viewport shows 800 of the 2000 units.
    EXPECT_FLOAT_EQ(scrollbar.Size(), 0.4f);
    EXPECT_FLOAT_EQ(scrollbar.Value(), 1);
    scrollbar.SetValue(0);
    EXPECT_FLOAT_EQ(ContentY(), 1200);
    // 0.4 of the bar's 800 units.
    EXPECT_FLOAT_EQ(handle.Transform().WorldRect().height, 320);
}

}  // namespace
}  // namespace velmora::ui
