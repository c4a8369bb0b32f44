// Where a player stands in a story, as the story window shows it: the share played, the labels of the season and
// episode, the line of the episode's description, and whether the episode is out yet or the story is over.
#pragma once

#include <string>

#include "core/data_main.h"

namespace velmora::story_progress {

// The story has been played past its last episode: the end-of-episode save moved it to the season after the last.
bool IsFinished(const Data_Main::HistoryLocalData& history);
// The current episode has been released.
bool IsReleased(const Data_Main::HistoryLocalData& history);
// Whole percent of the story's episodes behind the player; 100 for a finished story.
int Percent(const Data_Main::HistoryLocalData& history);
// "Серия 3/8" and "Сезон 2"; a finished story shows its last season's last episode.
std::string SeriaCaption(const Data_Main::HistoryLocalData& history);
std::string SeasonCaption(const Data_Main::HistoryLocalData& history);
// The line of the story's descriptions that describes its current episode.
int DescriptionLine(const Data_Main::HistoryLocalData& history);

}  // namespace velmora::story_progress
