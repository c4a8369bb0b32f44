#include "menu/restart_history_menu.h"

#include "core/controller_scene.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "menu/story_progress.h"
#include "platform/system/preferences.h"
#include "platform/ui/button.h"

namespace velmora {

void RestartHistoryMenu::OnCreate() {
    // Wired once for the window's life, so that a click runs once however often the window has been opened.
    Subscribe(_seasonButton->Clicked, &RestartHistoryMenu::RestartSeasonClick);
    Subscribe(_seriaButton->Clicked, &RestartHistoryMenu::RestartSeriaClick);
    Subscribe(_closeButton->Clicked, &RestartHistoryMenu::CloseClick);
}

void RestartHistoryMenu::OnShow() {
    CheckButtonsActive();
}

void RestartHistoryMenu::CheckButtonsActive() {
    if (Data_Main::CurrentStorySelect < 1) return;
    _seriaButton->Owner().SetActive(story_progress::IsReleased(Data_Main::CurrentHistory()));
}

void RestartHistoryMenu::RestartSeasonClick() {
    Restart(true);
}

void RestartHistoryMenu::RestartSeriaClick() {
    Restart(false);
}

void RestartHistoryMenu::CloseClick() {
    Owner().SetActive(false);
}

void RestartHistoryMenu::Restart(bool isSeason) {
    if (Data_Main::CurrentStorySelect < 1) return;
    if (Preferences* preferences = Services().preferences)
        preferences->SetInt("CurrentPlayHistory", Data_Main::CurrentStorySelect);
    Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
    if (isSeason) {
        // A finished story stands in the season after its last, which has no episodes: it replays its last season.
        if (story_progress::IsFinished(story)) story.CurrentSeason = story.CountSeasons;
        story.CurrentSeria = 1;
    }
    story.IsResetStory = true;
    story.IsEndAdsWatch = false;
    Data_Main::Currency_Count = Data_Main::Currency_Count - kRestartPrice;
    Events_Manager::OnSaveResetStatus();
    if (isSeason) Events_Manager::OnSaveCurrentSeria();
    Events_Manager::OnScene_Change(static_cast<int>(SceneIndex::EpisodeLoading));
}

}  // namespace velmora
