// What a finished rewarded video gives: feathers always, and either one video of the menu's ration used up or the
// current episode's end-of-episode video marked as watched.
#pragma once

namespace velmora::economy {

inline constexpr int kFeathersPerVideo = 2;

struct AdReward {
    int feathers = 0;
    int adsForWatch = 0;  // the menu's ration after the video
    bool marksEndVideo = false;
};

// `isEndAds`: the video was asked for by the end-of-episode screen, not by the menu's button.
AdReward RewardForVideo(bool isEndAds, int adsForWatch);

}  // namespace velmora::economy
