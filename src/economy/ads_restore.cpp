/*
 * Holds no state: a zero base or a full counter returns early, and otherwise the whole periods
 * since the base become videos and the remainder becomes the countdown.
 */
#include "economy/ads_restore.h"

#include <algorithm>
#include <cmath>

namespace velmora::economy {

AdsRestore CheckAdsRestore(int adsForWatch, std::uint64_t adsTime, std::uint64_t now) {
    AdsRestore result;
    result.adsForWatch = adsForWatch;
    if (adsTime == 0) {
        result.adsForWatch = std::max(adsForWatch, kMaxAdsForWatch);
        return result;
    }

    const std::int64_t elapsed = now > adsTime ? static_cast<std::int64_t>(now - adsTime) : 0;
    const std::int64_t periods = elapsed / kAdsRestoreSeconds;
    if (periods + adsForWatch >= kMaxAdsForWatch) {
        result.state = AdsRestore::State::kFull;
        result.adsForWatch = std::max(adsForWatch, kMaxAdsForWatch);
        return result;
    }

    result.state = AdsRestore::State::kCounting;
    result.adsForWatch = adsForWatch + static_cast<int>(periods);
    // The base moves by whole periods only, so the part already waited is not lost. With 0 videos
    // and 5000 seconds elapsed, 1 video is back, the base moves on by 3600 and the timer is 3600 -
    // 1400 = 2200.
    result.adsTime = adsTime + static_cast<std::uint64_t>(periods) * kAdsRestoreSeconds;
    const auto intoPeriod = static_cast<int>(elapsed - periods * kAdsRestoreSeconds);
    result.timer = static_cast<float>(kAdsRestoreSeconds - intoPeriod);
    const int periodsAfterNext = kMaxAdsForWatch - 1 - result.adsForWatch;
    result.secondsUntilFull = periodsAfterNext * kAdsRestoreSeconds + static_cast<int>(std::trunc(result.timer));
    return result;
}

}  // namespace velmora::economy
