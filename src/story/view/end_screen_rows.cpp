/*
 * Formats the end window's numbers and sizes its list, without any state.
 */
#include "story/view/end_screen_rows.h"

namespace velmora {

float StatsListHeight(int stats) {
    // Three stats take four row heights, the fourth for the feathers.
    return static_cast<float>(stats + 1) * kEndRowHeight;
}

std::string StatValueText(int total, int gained) {
    // Negative numbers bring their own sign: "7 (+2)", "5 (-1)", "5 (0)".
    const std::string sign = gained > 0 ? "+" : "";
    return std::to_string(total) + " (" + sign + std::to_string(gained) + ")";
}

int EndFeathersToCome(bool isEndVideoWatched) {
    return kEpisodeReward + (isEndVideoWatched ? kEndVideoReward : 0);
}

std::string FeatherValueText(int held, bool isEndVideoWatched) {
    return std::to_string(held + kEpisodeReward) + " (+" + std::to_string(EndFeathersToCome(isEndVideoWatched)) + ")";
}

}  // namespace velmora
