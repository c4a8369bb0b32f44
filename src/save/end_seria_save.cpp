// The end-of-episode save: the story moves on to the next episode, the values with which that episode starts are
// copied under its keys, its position is reset, and the episode's reward of feathers is granted. The end screen's bar
// follows its progress and takes the player to the main menu at 100.
#include <string>
#include <vector>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/record.h"
#include "save/end_seria_plan.h"
#include "save/save_data.h"
#include "story/engine/data_seria.h"

namespace velmora {
namespace {

using engine::Routine;

constexpr int kEpisodeReward = 2;

Task<> Issue(const SaveTarget& story, const end_seria::Write& write) {
    services::DatabaseReference key = story.Slot(write.keys.front());
    for (std::size_t k = 1; k < write.keys.size(); ++k) key = DataKey(key, write.keys[k]);
    return SetOrRemove(key, write.value.has_value(), write.value.value_or(0));
}

void Report(int percent) {
    Events_Manager::OnController_Loading_Change(static_cast<float>(percent), false);
}

}  // namespace

SaveData::EndSeriaSaving::EndSeriaSaving(SaveData& writer) : _writer(writer.WeakAs<SaveData>()) {
    ++writer._endSeriaSaves;
}

SaveData::EndSeriaSaving::~EndSeriaSaving() {
    if (SaveData* writer = _writer.Get()) --writer->_endSeriaSaves;
}

Routine SaveData::IEndSeriaSave() {
    constexpr std::string_view kRequest = "SaveEndSeria";
    const EndSeriaSaving saving(*this);
    if (!SaveTarget::ForCurrentStory(_dbReference, kRequest)) {
        // Nothing to move on; the bar still fills, so that the player is not held on the end screen.
        Events_Manager::OnController_Loading_Change(100, true);
        co_return;
    }
    const int storyNumber = Data_Main::CurrentStorySelect;
    Data_Main::HistoryLocalData& history = Data_Main::CurrentHistory();
    const end_seria::Episode next =
        end_seria::NextEpisode({history.CurrentSeason, history.CurrentSeria}, history.CountSeries);
    history.CurrentSeason = next.season;
    history.CurrentSeria = next.seria;
    // "MaxPath" opens the story's wardrobe, now rather than at the next launch.
    history.IsOpenMainWardrobe = true;
    const auto story = SaveTarget::ForCurrentStory(_dbReference, kRequest);
    const Data_Seria* data = EpisodeData(kRequest);
    const std::vector<end_seria::Step> steps = end_seria::PlanCopies({
        .next = next,
        .stats = history.StatsData,
        .cast = data ? data->Characters : std::vector<episode::Character>(),
        .wardrobeActive = history.WardrobeActive,
        .slot = record::Read(record::Slot(history)),
    });
    for (Data_Main::StatData& stat : history.StatsData)
        if (stat.Count >= 1) stat.CountSeria = 0;

    co_await IWrite(
        story->Story("Main/MaxPath").SetValue(std::to_string(next.season) + "_" + std::to_string(next.seria)));
    for (const end_seria::Step& step : steps) {
        if (step.write)
            co_await IWrite(Issue(*story, *step.write));
        else if (step.waits)
            co_await IWrite(_taskSend);
        if (step.report) Report(*step.report);
    }

    // The story moves on in one request, with its reward: a kill part-way would leave it in an episode it never
    // reached, or at the old episode's last line.
    const bool isSameStory = story->IsCurrentUser() && Data_Main::CurrentStorySelect == storyNumber;
    Report(90);
    story->Slot("CurrentSeason").SetValue(next.season);
    Report(92);
    story->Slot("CurrentSeria").SetValue(next.seria);
    Report(93);
    if (isSameStory) Data_Main::CurrentHistory().CurrentScenarioLine = 1;
    story->Slot("CurrentScenarioLine").SetValue(1);
    Report(95);
    if (isSameStory) {
        Data_Main::CurrentHistory().IsEndAdsWatch = false;
        Data_Main::CurrentHistory().OpenSeria = false;
    }
    const Task<> opened = story->Slot("OpenSeria").SetValue(false);
    _taskSend = opened;
    if (story->IsCurrentUser()) Data_Main::Feather_Count = Data_Main::Feather_Count + kEpisodeReward;
    co_await engine::Completed(opened);
    co_await engine::Until([this] { return _countSaveProcessing == 0; });
    Events_Manager::OnController_Loading_Change(100, true);
}

}  // namespace velmora
