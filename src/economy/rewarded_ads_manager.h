// The keep-one component of the rewarded videos: it sets the ad layer up on every sign-in, shows a video when asked,
// and turns the layer's notices into game state: whether a video is ready, and the reward of a finished one.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace velmora {

class RewardedAdsManager : public engine::Component {
public:
    // A video is loaded and ready; every assignment raises `AdsLoadStatus`.
    class LoadProperty {
    public:
        operator bool() const;
        LoadProperty& operator=(bool value);
    };

    static inline RewardedAdsManager* Instance = nullptr;
    static inline LoadProperty AdsIsLoad;
    static constexpr std::string_view kPlacement = "Placement1";
    // The built-in clip that stands for the network's videos.
    static constexpr std::string_view kVideoResource = "Ads/RewardedVideo";

    explicit RewardedAdsManager(bool testingMode = false) : _testingMode(testingMode) {}

    void StartInitAds();
    void InitAds();
    void ShowRewardedAds(bool isEndAds);

    void OnRewardedVideoLoaded();
    void OnRewardedVideoFailedToLoad();
    void OnRewardedVideoFinished();
    void OnRewardedVideoClosed(bool finished);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    static inline bool _adsIsLoad = false;
    bool _isEndAds = false;
    bool _testingMode;
};

}  // namespace velmora
