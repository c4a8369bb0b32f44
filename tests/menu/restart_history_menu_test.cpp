/*
 * Clicks the buttons of the restart window on a live stage and checks what a click costs, how it
 * changes the player's place in the story, and which events follow in which order. The fixture
 * puts one story into the static Data_Main, builds the window closed, and collects the names of
 * the raised events in one list. A test adjusts the story first, then opens the window, clicks,
 * and compares the story and the list. The stage and the stories are shared by the whole process,
 * so they are cleared after each test.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "menu/restart_history_menu.h"
#include "platform/engine/stage.h"
#include "platform/ui/button.h"

namespace velmora {
namespace {

using testing::ElementsAre;

class RestartMenu : public testing::Test {
protected:
    void SetUp() override {
        engine::Stage::Get().Clear();
        Data_Main::HistoriesLocalData.assign(1, {});
        Data_Main::HistoryLocalData& story = Data_Main::HistoriesLocalData[0];
        story.CountSeasons = 2;
        story.CountSeries = {10, 8};
        story.SeriesReady = {10, 4};
        story.CurrentSeason = 2;
        story.CurrentSeria = 3;
        // The selection counts from one: 1 means HistoriesLocalData[0], and TearDown puts back 0.
        Data_Main::CurrentStorySelect = 1;
        Data_Main::Currency_Count = 3;

        _window = &engine::Stage::Get().Create("restartGameWindow");
        // Closed before the menu is added, so the menu is created in Open(), when the test has
        // finished changing the story.
        _window->SetActive(false);
        _season = &_window->AddChild("seasonButton").Add<ui::Button>();
        _seria = &_window->AddChild("seriaButton").Add<ui::Button>();
        _close = &_window->AddChild("closeButton").Add<ui::Button>();
        _window->Add<RestartHistoryMenu>(*_season, *_seria, *_close);
        for (auto* event :
             {&Events_Manager::SaveResetStatus, &Events_Manager::SaveCurrentSeria, &Events_Manager::CurrencyUpdate})
            _listening.push_back(event->Subscribe([this, event] {
                // The loop variable is captured by value, so each handler can still tell its own
                // event by address after the loop.
                _raised.push_back(event == &Events_Manager::SaveResetStatus    ? "SaveResetStatus"
                                  : event == &Events_Manager::SaveCurrentSeria ? "SaveCurrentSeria"
                                                                               : "CurrencyUpdate");
            }));
        _listening.push_back(Events_Manager::Scene_Change.Subscribe(
            [this](int scene) { _raised.push_back("Scene_Change(" + std::to_string(scene) + ")"); }));
    }
    void TearDown() override {
        engine::Stage::Get().Clear();
        Data_Main::HistoriesLocalData.clear();
        Data_Main::CurrentStorySelect = 0;
    }
    void Open() {
        _window->SetActive(true);
        engine::Stage::Get().Settle();
    }
    Data_Main::HistoryLocalData& Story() { return Data_Main::CurrentHistory(); }

    engine::Object* _window = nullptr;
    ui::Button* _season = nullptr;
    ui::Button* _seria = nullptr;
    ui::Button* _close = nullptr;
    // Kept as long as the fixture lives, because the handlers write into its list.
    std::vector<Subscription> _listening;
    std::vector<std::string> _raised;
};

TEST_F(RestartMenu, ASeasonRestartChargesAClockAndSavesTheMarkAndThePlaceBeforeTheLoadingSceneOpens) {
    Story().IsEndAdsWatch = true;
    Open();
    EXPECT_TRUE(_seria->Owner().IsActiveSelf());
    _season->Clicked();
    EXPECT_EQ(Data_Main::Currency_Count, 2);
    EXPECT_EQ(Story().CurrentSeason, 2);
    EXPECT_EQ(Story().CurrentSeria, 1);
    EXPECT_TRUE(Story().IsResetStory);
    EXPECT_FALSE(Story().IsEndAdsWatch);
    // The order matters as much as the names: both saves must be raised before the scene changes.
    EXPECT_THAT(_raised, ElementsAre("CurrencyUpdate", "SaveResetStatus", "SaveCurrentSeria", "Scene_Change(2)"));
}

TEST_F(RestartMenu, AnEpisodeRestartKeepsThePlaceAndReopeningTheWindowDoesNotRepeatAClick) {
    Open();
    _close->Clicked();
    EXPECT_FALSE(_window->IsActiveSelf());
    Open();
    _seria->Clicked();
    EXPECT_EQ(Data_Main::Currency_Count, 2);
    EXPECT_EQ(Story().CurrentSeria, 3);
    // The place stays at episode 3, so SaveCurrentSeria is not raised. A click handled twice after
    // reopening would leave 1 clock instead of 2.
    EXPECT_THAT(_raised, ElementsAre("CurrencyUpdate", "SaveResetStatus", "Scene_Change(2)"));
}

TEST_F(RestartMenu, AnUnreleasedEpisodeCannotBeReplayedAndAFinishedStoryReplaysItsLastSeason) {
    Story().CurrentSeria = 5;  // season 2 has 4 out
    Open();
    EXPECT_FALSE(_seria->Owner().IsActiveSelf());
    _window->SetActive(false);

    Story().CurrentSeason = 3;  // past the last
    Story().CurrentSeria = 1;
    Open();
    EXPECT_FALSE(_seria->Owner().IsActiveSelf());
    // Season 3 lies past CountSeasons, which is 2, so the restart goes back to season 2, episode
    // 1.
    _season->Clicked();
    EXPECT_EQ(Story().CurrentSeason, 2);
    EXPECT_EQ(Story().CurrentSeria, 1);
}

}  // namespace
}  // namespace velmora
