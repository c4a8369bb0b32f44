/*
 * Checks the screen that closes an episode: its list of stats and feathers, the offer of a
 * rewarded video, and the way out through a save. The fixture builds the window inactive and hands
 * the controller its parts; a test sets the flags and then activates the window, which fills the
 * list. Leaving raises SaveEndSeria, the save's progress fills the bar, and a full bar raises
 * ExitGameToMainMenu. Videos and saves are played by the tests, which raise the events and set the
 * data themselves.
 */
#include <gmock/gmock.h>

#include "../story_fixture.h"
#include "content/load_slider_control.h"
#include "core/events_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/vertical_layout.h"
#include "story/view/end_screen_contoller.h"
#include "story/view/end_screen_rows.h"
#include "story/view/stat_end_object.h"

namespace velmora {
namespace {

using story_test::RunFrames;
using story_test::RunUntil;

TEST(EndScreenRows, AStatShowsItsTotalAndWhatThisEpisodeChanged) {
    EXPECT_EQ(StatValueText(5, 2), "5 (+2)");
    EXPECT_EQ(StatValueText(3, 0), "3 (0)");
    EXPECT_EQ(StatValueText(1, -1), "1 (-1)");
    // The argument counts the stats without the feather row: the list test below gets the same 640
    // for three stats shown in four rows.
    EXPECT_FLOAT_EQ(StatsListHeight(3), 640);
    EXPECT_FALSE(RewardedVideoIsLoaded());
}

class EndScreen : public story_test::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
        // The first number is the total and the second this episode's change, so {5, 2} is shown
        // as "5 (+2)".
        story.StatsData = {{5, 2, "Смелость", "courage"}, {3, 0, "Обаяние", "charm"}, {1, -1, "Доверие", "trust"}};
        story.IsEndAdsWatch = false;
        Data_Main::Feather_Count = 10;

        subscriptions.push_back(Events_Manager::SaveEndSeria.Subscribe([this] { ++saves; }));
        subscriptions.push_back(Events_Manager::ExitGameToMainMenu.Subscribe([this] { ++exits; }));
        subscriptions.push_back(Events_Manager::ShowRewardAds.Subscribe([this](bool end) { videos.push_back(end); }));
        Build();
    }
    void TearDown() override {
        subscriptions.clear();
        StoryTest::TearDown();
    }

    // The controller calls this to make each row under the list. The child names Name and Value
    // are what Shown searches for, so they have to stay the same in both places.
    static StatEndObject& Row(engine::Object& parent) {
        engine::Object& row = parent.AddChild("StatObject");
        row.Transform().SetSizeDelta({900, kEndRowHeight});
        row.Add<ui::Image>();
        auto label = [&row](std::string name) -> ui::Label& { return row.AddChild(std::move(name)).Add<ui::Label>(); };
        ui::Image& icon = row.AddChild("Icon").Add<ui::Image>();
        ui::Label& name = label("Name");
        ui::Label& value = label("Value");
        return row.Add<StatEndObject>(icon, name, value);
    }

    void Build() {
        engine::Object& canvas = engine::Stage::Get().Create("Canvas");
        canvas.Transform().Stretch();
        window = &canvas.AddChild("endScreen");
        window->Transform().Stretch();
        // Inactive before the controller is added, so that a test can set the watched flag and
        // videoLoaded first and then open the screen.
        window->SetActive(false);
        list = &window->AddChild("Stats");
        list->Add<ui::VerticalLayout>();
        auto button = [this](std::string name, float y) -> ui::Button& {
            engine::Object& object = window->AddChild(std::move(name));
            object.Transform().Place({0.5f, 0.5f}, {0, y}, {600, 140});
            object.Add<ui::Image>();
            return object.Add<ui::Button>();
        };
        mainMenu = &button("ButtonMainMenu", -700);
        video = &button("ButtonADS", -500);
        bar = &window->AddChild("SliderSave");
        bar->Add<ui::Slider>().SetRange(0, 100);
        bar->Add<LoadSliderControl>(bar->AddChild("Percent").Add<ui::Label>());
        // The last part is a callback that reads videoLoaded when it is called, so a test can make
        // a video available after the window was built.
        window->Add<EndScreenContoller>(
            EndScreenContoller::Parts{mainMenu, list, Row, bar, video, [this] { return videoLoaded; }});
    }

    std::vector<std::string> Shown(std::string_view part) const {
        std::vector<std::string> texts;
        for (const auto& row : list->Children())
            for (const auto& child : row->Children())
                if (child->Name() == part) texts.push_back(child->Get<ui::Label>()->Text());
        return texts;
    }
    // The end-of-episode save as its progress reaches the bar.
    void ReportSave() {
        for (float value : {0.0f, 40.0f, 95.0f}) Events_Manager::OnController_Loading_Change(value, false);
        Events_Manager::OnController_Loading_Change(100, true);
    }

    engine::Object* window = nullptr;
    engine::Object* list = nullptr;
    engine::Object* bar = nullptr;
    ui::Button* mainMenu = nullptr;
    ui::Button* video = nullptr;
    bool videoLoaded = false;
    int saves = 0;
    int exits = 0;
    std::vector<bool> videos;
    std::vector<Subscription> subscriptions;
};

TEST_F(EndScreen, ListsEveryStatInOrderAndTheFeathersAfterTheReward) {
    window->SetActive(true);
    EXPECT_FLOAT_EQ(list->Transform().SizeDelta().y, 640);
    EXPECT_THAT(Shown("Name"), testing::ElementsAre("Смелость", "Обаяние", "Доверие", "Перья"));
    // The feather row counts the reward before it is paid: 10 held and 2 to come make "12 (+2)".
    EXPECT_THAT(Shown("Value"), testing::ElementsAre("5 (+2)", "3 (0)", "1 (-1)", "12 (+2)"));
    EXPECT_FALSE(video->Owner().IsActiveSelf());
    EXPECT_FALSE(bar->IsActiveSelf());
}

TEST_F(EndScreen, TheMainMenuButtonSavesOnceAndAFullBarLeavesTheStory) {
    // The whole progress, up to 100, is reported from inside the save event, so any delay before
    // the exit comes from the bar and not from the save.
    subscriptions.push_back(Events_Manager::SaveEndSeria.Subscribe([this] { ReportSave(); }));
    window->SetActive(true);
    Events_Manager::OnSliderIsFull();
    EXPECT_EQ(exits, 0) << "a full bar means nothing before the save has begun";

    window->Get<EndScreenContoller>()->ExitToMainMenu();
    // The second call must not save again; the button is hidden too, but a direct call does not
    // depend on that.
    window->Get<EndScreenContoller>()->ExitToMainMenu();
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(mainMenu->Owner().IsActiveSelf());
    EXPECT_TRUE(bar->IsActiveSelf());
    RunFrames(30);
    EXPECT_EQ(exits, 0) << "the bar takes a second to fill";
    ASSERT_TRUE(RunUntil([this] { return exits > 0; }, 3));
    Events_Manager::OnSliderIsFull();
    EXPECT_EQ(exits, 1);
}

TEST_F(EndScreen, AVideoIsOfferedOnceWhenOneLoadsAndItsFeathersShowAsFour) {
    window->SetActive(true);
    videoLoaded = true;
    // The window is already open when the video loads, so this event is what makes the controller
    // look at videoLoaded again.
    Events_Manager::OnAdsLoadStatus();
    ASSERT_TRUE(video->Owner().IsActiveSelf());
    // The centre is read while the button is visible. The second tap lands on the same spot after
    // the button has gone and must not ask for another video.
    const engine::Vec2 at = video->Owner().Transform().WorldRect().Center();
    for (int tap = 0; tap < 2; ++tap) {
        engine::input::PointerDown(at);
        engine::input::PointerUp(at);
    }
    EXPECT_THAT(videos, testing::ElementsAre(true));
    EXPECT_FALSE(video->Owner().IsActiveSelf());

    // The watched video sets its flag and pays its feathers at once.
    Data_Main::CurrentHistory().IsEndAdsWatch = true;
    Data_Main::Feather_Count = Data_Main::Feather_Count + kEndVideoReward;
    // The video's 2 feathers are already in the count, 10 + 2 = 12, and the episode's 2 are still
    // to come: 14 in total, of which 4 are rewards.
    EXPECT_EQ(Shown("Value").back(), "14 (+4)");
    Events_Manager::OnAdsLoadStatus();
    EXPECT_FALSE(video->Owner().IsActiveSelf()) << "one video per episode";

    // The save then pays the episode's reward and clears the flag, while the row keeps its promise.
    window->Get<EndScreenContoller>()->ExitToMainMenu();
    Data_Main::CurrentHistory().IsEndAdsWatch = false;
    Data_Main::Feather_Count = Data_Main::Feather_Count + kEpisodeReward;
    // The count is now 14 and the flag is clear, so working the row out afresh would give "16
    // (+2)". It has to keep the text it had when the save began.
    EXPECT_EQ(Shown("Value").back(), "14 (+4)");
}

TEST_F(EndScreen, NoVideoIsOfferedAfterTheEndVideoWasWatched) {
    Data_Main::CurrentHistory().IsEndAdsWatch = true;
    videoLoaded = true;
    window->SetActive(true);
    EXPECT_FALSE(video->Owner().IsActiveSelf());
    // The flag is set but the count was left at 10, so the total adds just the unpaid episode
    // reward, while the bracket counts both rewards.
    EXPECT_EQ(Shown("Value").back(), "12 (+4)");
}

}  // namespace
}  // namespace velmora
