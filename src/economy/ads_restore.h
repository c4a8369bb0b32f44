// The arithmetic of the rewarded-video restore: how many videos have come back since the restore's base, where the
// base moves, how long the countdown to the next video runs, and when the counter will be full again. Times are the
// database server's, in whole seconds since 1970.
#pragma once

#include <cstdint>
#include <optional>

namespace velmora::economy {

// One video comes back for every full period since the base, up to the most that can be held.
inline constexpr int kAdsRestoreSeconds = 3600;
inline constexpr int kMaxAdsForWatch = 2;

struct AdsRestore {
    enum class State {
        kNoBase,    // no restore was running: the counter is taken as full
        kCounting,  // videos are still coming back
        kFull,      // the counter is full again: the base is dropped
    };
    State state = State::kNoBase;
    int adsForWatch = 0;
    std::uint64_t adsTime = 0;
    // Seconds to the next video while counting, between 1 and a whole period; 0 otherwise.
    float timer = 0;
    // While counting: the seconds from now until the counter is full, when the player is told that the videos are
    // back. None once it is full, since there is nothing left to announce.
    std::optional<int> secondsUntilFull;

    bool BaseMoved(std::uint64_t before) const { return state == State::kCounting && adsTime != before; }
};

// A server clock behind the base (another device's base, a clock put back) counts as no time elapsed.
AdsRestore CheckAdsRestore(int adsForWatch, std::uint64_t adsTime, std::uint64_t now);

}  // namespace velmora::economy
