// What the rows of the end-of-episode window show: each stat's total with this episode's gain, and the feathers that
// the player will hold once the episode's reward is paid.
#pragma once

#include <string>

namespace velmora {

// Every episode pays this on its end; the end-of-episode video adds as much again.
inline constexpr int kEpisodeReward = 2;
inline constexpr int kEndVideoReward = 2;
inline constexpr float kEndRowHeight = 160;

// One row per stat and the feathers row.
float StatsListHeight(int stats);
// "12 (+2)", "12 (0)", "12 (-1)".
std::string StatValueText(int total, int gained);
// The feathers still to come at the end of this episode.
int EndFeathersToCome(bool isEndVideoWatched);
// `held` already holds the video's feathers, which are paid as soon as it has been watched.
std::string FeatherValueText(int held, bool isEndVideoWatched);

}  // namespace velmora
