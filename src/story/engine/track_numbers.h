// The track numbers that stand for something other than an episode's own track, as the script and the music player
// both use them.
#pragma once

namespace velmora {

inline constexpr int kNoTrack = -1;
inline constexpr int kWardrobeMusicTrack = 1000;
inline constexpr int kLoadingMusicTrack = 1100;

}  // namespace velmora
