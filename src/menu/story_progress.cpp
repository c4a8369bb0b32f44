/*
 * Turns a player's season and episode numbers, both counted from 1, into the figures the story
 * window shows. One helper sums the episodes of the seasons before a given one, the other looks up
 * a single season. A finished story has a current season beyond the last, so the percent, the
 * captions and the release check test IsFinished before using that season.
 */
#include "menu/story_progress.h"

namespace velmora::story_progress {
namespace {

// With counts {8, 10}, season 2 gives 8 and season 3 gives 18. Seasons without an entry in the
// list add nothing.
int EpisodesBefore(const Data_Main::HistoryLocalData& history, int season) {
    int sum = 0;
    for (int s = 0; s + 1 < season && s < static_cast<int>(history.CountSeries.size()); ++s)
        sum += history.CountSeries[static_cast<std::size_t>(s)];
    return sum;
}

// A season outside the list has 0 episodes, so an unlisted season is never released.
int EpisodesIn(const std::vector<int>& counts, int season) {
    return season >= 1 && season <= static_cast<int>(counts.size()) ? counts[static_cast<std::size_t>(season - 1)] : 0;
}

}  // namespace

bool IsFinished(const Data_Main::HistoryLocalData& history) {
    return history.CurrentSeason > history.CountSeasons;
}

bool IsReleased(const Data_Main::HistoryLocalData& history) {
    return !IsFinished(history) && EpisodesIn(history.SeriesReady, history.CurrentSeason) >= history.CurrentSeria;
}

int Percent(const Data_Main::HistoryLocalData& history) {
    if (IsFinished(history)) return 100;
    const int total = EpisodesBefore(history, history.CountSeasons + 1);
    if (total == 0) return 0;
    // The current episode is still being played, hence the -1. With counts {8, 10}, season 2,
    // episode 3: 8 + 3 - 1 = 10 done, and 10 * 100 / 18 = 55. Multiplying first keeps the integer
    // division from giving 0.
    const int done = EpisodesBefore(history, history.CurrentSeason) + history.CurrentSeria - 1;
    return done * 100 / total;
}

std::string SeriaCaption(const Data_Main::HistoryLocalData& history) {
    if (IsFinished(history)) {
        const int last = EpisodesIn(history.CountSeries, history.CountSeasons);
        return "Серия " + std::to_string(last) + "/" + std::to_string(last);
    }
    return "Серия " + std::to_string(history.CurrentSeria) + "/" +
           std::to_string(EpisodesIn(history.CountSeries, history.CurrentSeason));
}

std::string SeasonCaption(const Data_Main::HistoryLocalData& history) {
    return "Сезон " + std::to_string(IsFinished(history) ? history.CountSeasons : history.CurrentSeason);
}

int DescriptionLine(const Data_Main::HistoryLocalData& history) {
    return EpisodesBefore(history, history.CurrentSeason) + history.CurrentSeria;
}

}  // namespace velmora::story_progress
