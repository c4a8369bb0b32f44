/*
 * Takes the current story back to the start of an episode in one long routine, begun by the
 * ResetGame event. Records filed per episode are removed first, going by the old snapshot; then
 * the player's node is read again, and the wardrobe flag and the stats are restored from that
 * reading, in memory as well as in the database. The removals and the writes go through IAwait,
 * one after another. The story number, the uid and the episode are fixed before the first wait,
 * and the progress ends at 80, where the episode data takes over.
 */
#include "save/restart_history.h"

#include <memory>
#include <string>
#include <vector>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "core/record.h"
#include "platform/system/log.h"
#include "platform/system/preferences.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "save/save_target.h"

namespace velmora {
namespace {

using engine::Routine;

// What a replayed episode made of its own, filed per episode, goes with the episodes to be replayed.
constexpr std::string_view kPerEpisode[] = {"Images", "Choices", "Questions", "Labels"};
// The gallery copy of the restart episode is how that episode began, and stays.
constexpr std::string_view kImages = "Images";

constexpr int kCleanStart = 60;
constexpr int kCleanSpan = 10;
constexpr int kStatsStart = 70;
constexpr int kStatsSpan = 9;
constexpr int kHandOver = 80;

void Report(int percent, bool isAnimation = true) {
    Events_Manager::OnController_Loading_Change(static_cast<float>(percent), isAnimation);
}

}  // namespace

void RestartHistory::OnCreate() {
    _dbReference = services::Database::Default().Root();
    Subscribe(Events_Manager::ResetGame, &RestartHistory::RestartStory);
}

void RestartHistory::RestartStory() {
    Start(IRestartStory());
}

// The operation is already under way when it arrives, as the caller's argument is evaluated first.
// `_task` holds one at a time, so calls must follow one another.
Routine RestartHistory::IAwait(Task<> task) {
    _task = std::move(task);
    co_await engine::NextFrame{};
    co_await engine::Completed(_task);
}

Routine RestartHistory::IRestartStory() {
    const auto story = SaveTarget::ForCurrentStory(_dbReference, "ResetGame");
    if (!story) co_return;
    const int number = Data_Main::CurrentStorySelect;
    const std::string uid = Data_Main::UID;
    // Looked up again at each use, so that no reference is held across a wait, and by the number
    // taken at the start, whatever story is selected by then. Numbers count from 1: story 3 is
    // element 2.
    auto record = [number]() -> Data_Main::HistoryLocalData& {
        return Data_Main::HistoriesLocalData.at(static_cast<std::size_t>(number - 1));
    };
    const int season = story->Season();
    const int seria = story->Seria();
    const int countSeasons = record().CountSeasons;
    const std::vector<int> countSeries = record().CountSeries;
    auto episodesIn = [&countSeries](int i) {
        return i >= 1 && i <= static_cast<int>(countSeries.size()) ? countSeries[static_cast<std::size_t>(i - 1)] : 0;
    };
    if (Preferences* preferences = Services().preferences) preferences->SetInt("CurrentPlayHistory", number);

    // What to remove is decided on the snapshot taken before the restart.
    const services::Snapshot old = record::Read(record::Slot(record()));
    for (int i = countSeasons; i >= season; --i) {
        for (int j = episodesIn(i); j >= seria; --j) {
            const std::string episode = record::Episode(record::Path(), i, j).Text();
            for (const std::string_view kind : kPerEpisode) {
                if (kind == kImages && j == seria) continue;
                const std::string path = std::string(kind) + "/" + episode;
                if (old.HasChild(path)) co_await IAwait(story->Slot(path).Remove());
            }
            // `j` counts down to `seria`, so the share grows: with `seria` 2 and 4 episodes in the
            // season the bar gets 60 + 10 / 3 = 63, then 65, then 70. The divisor never falls
            // below 1.
            Report(kCleanStart + kCleanSpan / (j - seria + 1));
        }
    }
    // Chats need a pass of their own, because here the episode's keys lie below each chat's key.
    const std::vector<services::Snapshot> chats = old.Child("Phone").Children();
    for (const services::Snapshot& chat : chats) {
        for (int i = countSeasons; i >= season; --i) {
            for (int j = episodesIn(i); j >= seria; --j) {
                const std::string episode = "Season_" + std::to_string(i) + "/Seria_" + std::to_string(j);
                if (chat.HasChild(episode))
                    co_await IAwait(DataKey(story->Slot("Phone"), chat.Key()).Child(episode).Remove());
            }
        }
    }

    // The new snapshot is what the episode data reads; without it the cast would come back from the old one.
    for (;;) {
        const Task<services::Snapshot> read = _dbReference.Child(uid).GetValue();
        co_await engine::Completed(read);
        if (read.Succeeded()) {
            Data_Main::DBSnapshot = std::make_shared<const services::Snapshot>(read.Result());
            break;
        }
        log::Warning("Restart of story {}: the snapshot of {} could not be read ({}); trying again", number, uid,
                     read.Error().message);
        co_await engine::Seconds(kReadRetrySeconds);
    }

    const record::Path slot = record::Slot(record());
    const services::Snapshot wardrobe =
        record::Read(slot / "WardrobeActiveSave" / (std::to_string(season) + "_" + std::to_string(seria)));
    // A copy that is missing or not a boolean counts as false. The flag must be in memory before
    // the event, which carries no value.
    record().WardrobeActive = wardrobe.AsBool().value_or(false);
    Events_Manager::OnSaveWardrobeStatus();

    const int statCount = static_cast<int>(record().StatsData.size());
    for (int k = 0; k < statCount; ++k) {
        const std::string id = text::Trim(record().StatsData[static_cast<std::size_t>(k)].Id);
        int total = 0;
        // No copy is ever taken for the story's first episode: its stats begin at 0.
        if (season != 1 || seria != 1) {
            const services::Snapshot copy = record::Read(record::Episode(slot / "Stats" / id, season, seria));
            if (copy.Exists()) total = text::ToInt(copy.RawJson()).value_or(0);
        }
        const services::DatabaseReference saved = DataKey(story->Slot("Stats"), id);
        co_await IAwait(saved.Child("Count").SetValue(total));
        record().StatsData[static_cast<std::size_t>(k)].Count = total;
        co_await IAwait(saved.Child("CountSeria").SetValue(0));
        record().StatsData[static_cast<std::size_t>(k)].CountSeria = 0;
        // The division comes first: with 4 stats the step is 9 / 4 = 2 and the bar gets 72, 74,
        // 76, 78; with 10 or more the step is 0 and it stays at 70. With no stats the loop body
        // never runs, so nothing is divided by 0.
        Report(kStatsStart + (kStatsSpan / statCount) * (k + 1));
    }

    co_await IAwait(story->Slot("CurrentScenarioLine").SetValue(1));
    record().CurrentScenarioLine = 1;
    Report(kHandOver, false);
    // Comes last, because the receiver works from the new snapshot and the values restored above.
    Events_Manager::OnLoadCharactersData(kHandOver);
}

}  // namespace velmora
