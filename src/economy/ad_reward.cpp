/*
 * Works out the reward from its arguments alone.
 */
#include "economy/ad_reward.h"

#include <algorithm>

namespace velmora::economy {

AdReward RewardForVideo(bool isEndAds, int adsForWatch) {
    if (isEndAds) return {kFeathersPerVideo, adsForWatch, true};
    // A ration of 2 becomes 1; 0 stays 0.
    return {kFeathersPerVideo, std::max(adsForWatch - 1, 0), false};
}

}  // namespace velmora::economy
