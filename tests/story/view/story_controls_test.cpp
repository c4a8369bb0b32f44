/*
 * Checks the controls around a running story: the choice countdown, the tap zone that opens the
 * menu, and the menu itself. Each test builds the objects it needs on the stage, drives them with
 * Events_Manager calls or clicks, and lets time pass by running frames, 60 to the second. The
 * fixture listens to the events the controls send and records them for comparison. Zone and menu
 * are tied together by the zone status event: the menu sends it on closing, and the zone takes no
 * further tap until it comes.
 */
#include <gmock/gmock.h>

#include "../story_fixture.h"
#include "core/events_manager.h"
#include "platform/engine/stage.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "story/view/game_menu.h"
#include "story/view/timer.h"
#include "story/view/touch_controller.h"

namespace velmora {
namespace {

using story_test::RunFrames;

class StoryControls : public story_test::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        presses = Events_Manager::AutoClickChoiceButton.Subscribe([this](int button) { pressed.push_back(button); });
        zoneOn = Events_Manager::ChangeStatusZoneMenu.Subscribe([this](bool on) { zoneChanges.push_back(on); });
        // Counts requests to show and to hide alike, since the flag is ignored.
        menuShown = Events_Manager::GameMenuStateChange.Subscribe([this](bool) { ++menuRequests; });
        scenes = Events_Manager::Scene_Change.Subscribe([this](int scene) { sceneChanges.push_back(scene); });
    }

    // Zones made here fill their parent, so two of them cover each other. The tests call Clicked
    // on the one they mean instead of tapping the screen.
    ui::Button& Zone(const std::string& name) {
        engine::Object& zone = engine::Stage::Get().Create(name);
        zone.Transform().Stretch();
        zone.Add<ui::Image>();
        return zone.Add<ui::Button>();
    }

    std::vector<int> pressed;
    std::vector<bool> zoneChanges;
    std::vector<int> sceneChanges;
    int menuRequests = 0;
    // Declared after the lists, so these handles are destroyed before the data their handlers
    // write to.
    Subscription presses, zoneOn, menuShown, scenes;
};

TEST_F(StoryControls, TheCountdownShowsTheSecondsLeftAndPressesTheFirstButtonAtZero) {
    engine::Object& object = engine::Stage::Get().Create("timerText");
    auto& label = object.Add<ui::Label>();
    object.Add<Timer>();
    RunFrames();
    Events_Manager::OnStartChoiceTimer(10);
    EXPECT_EQ(label.Text(), "10");
    // 250 frames are about 4.17 seconds, which leaves 5.83; the label rounds up and shows 6.
    RunFrames(60 * 4 + 10);
    EXPECT_EQ(label.Text(), "6");
    EXPECT_TRUE(pressed.empty());
    // That makes 610 frames, just past the 600 of the countdown. The list must hold a single
    // press, so frames after zero add none.
    RunFrames(60 * 6);
    EXPECT_EQ(label.Text(), "0");
    EXPECT_THAT(pressed, testing::ElementsAre(1));
}

TEST_F(StoryControls, AStoppedCountdownPressesNothing) {
    engine::Object& object = engine::Stage::Get().Create("timerText");
    object.Add<ui::Label>();
    object.Add<Timer>();
    RunFrames();
    Events_Manager::OnStartChoiceTimer(2);
    // Stopped after 30 of its 120 frames; the 180 that follow would have taken it well past zero.
    RunFrames(30);
    Events_Manager::OnKillChoiceTimer();
    RunFrames(60 * 3);
    EXPECT_TRUE(pressed.empty());

    Events_Manager::OnStartChoiceTimer(0);
    RunFrames(2);
    EXPECT_THAT(pressed, testing::ElementsAre(1)) << "a countdown of nothing presses at once";
}

TEST_F(StoryControls, TheMenuZoneTakesOneTapUntilTheMenuHasClosed) {
    ui::Button& game = Zone("touchController");
    ui::Button& menu = Zone("zoneMenu");
    auto& zoneImage = *menu.Owner().Get<ui::Image>();
    engine::Stage::Get().Create("Controls").Add<TouchController>(game, menu, zoneImage);
    RunFrames();
    // Two clicks in a row stand for an impatient player, and only the first may ask for the menu.
    menu.Clicked();
    menu.Clicked();
    EXPECT_EQ(menuRequests, 1);
    Events_Manager::OnChangeStatusZoneMenu(true);
    menu.Clicked();
    EXPECT_EQ(menuRequests, 2);
}

TEST_F(StoryControls, TheMenuShowsForFiveSecondsAndTheExitTearsTheStoryDown) {
    // Set before the GameMenu is added, because the menu settles which buttons to show when it
    // starts.
    Data_Main::CurrentHistory().WardrobeActive = false;
    engine::Object& wardrobeWindow = engine::Stage::Get().Create("wardrobe");
    engine::Object& root = engine::Stage::Get().Create("GameMenu");
    auto& group = root.Add<ui::CanvasGroup>();
    group.SetAlpha(0);
    engine::Object& panel = root.AddChild("menu");
    auto& exit = panel.AddChild("buttonExit").Add<ui::Button>();
    auto& wardrobe = panel.AddChild("buttonWardrobe").Add<ui::Button>();
    auto& options = panel.AddChild("buttonOptions").Add<ui::Button>();
    // The null pointer is the options window. The menu has to accept that and hide the button that
    // would open it.
    root.Add<GameMenu>(panel, nullptr, &wardrobeWindow, exit, wardrobe, options);
    panel.SetActive(false);
    // Bare objects are enough here, as the exit is checked only by whether these two names can
    // still be found.
    engine::Stage::Get().Create("Data_Seria");
    engine::Stage::Get().Create("AudioManager");
    RunFrames();
    EXPECT_FALSE(wardrobe.Owner().IsActiveSelf()) << "a story without its wardrobe shows no wardrobe button";
    EXPECT_FALSE(options.Owner().IsActiveSelf()) << "without an options window there is nothing to open";
    Data_Main::CurrentHistory().WardrobeActive = true;
    // Changing the flag alone is not what shows the button; this event makes the menu look at it
    // again.
    Events_Manager::OnButtonWardrobeChangeStatus();
    EXPECT_TRUE(wardrobe.Owner().IsActiveSelf());

    Events_Manager::OnGameMenuStateChange(true);
    EXPECT_TRUE(panel.IsActiveSelf());
    RunFrames(60 * 4);
    EXPECT_TRUE(zoneChanges.empty());
    // Together with the 240 frames before, this makes 305, five more than the five seconds the
    // menu stays open.
    RunFrames(60 + 5);
    EXPECT_THAT(zoneChanges, testing::ElementsAre(true));
    EXPECT_FALSE(panel.IsActiveSelf());
    EXPECT_FLOAT_EQ(group.Alpha(), 0);

    Events_Manager::OnExitGameToMainMenu();
    RunFrames();
    EXPECT_EQ(engine::Stage::Get().Find("Data_Seria"), nullptr);
    EXPECT_EQ(engine::Stage::Get().Find("AudioManager"), nullptr);
    // The exit asks for scene 0, and does so once.
    EXPECT_THAT(sceneChanges, testing::ElementsAre(0));
}

}  // namespace
}  // namespace velmora
