#include "economy/rewarded_ads_manager.h"

#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "core/keep_one.h"
#include "economy/ad_reward.h"
#include "platform/media/resources.h"
#include "platform/text/numbers.h"
#include "platform/ui/ads.h"

namespace velmora {
namespace {

ads::RewardedVideos& Ads() {
    return ads::RewardedVideos::Default();
}

}  // namespace

RewardedAdsManager::LoadProperty::operator bool() const {
    return _adsIsLoad;
}

RewardedAdsManager::LoadProperty& RewardedAdsManager::LoadProperty::operator=(bool value) {
    _adsIsLoad = value;
    Events_Manager::OnAdsLoadStatus();
    return *this;
}

void RewardedAdsManager::OnCreate() {
    if (!KeepOne(*this, Instance)) return;
    Subscribe(Events_Manager::StartInitAds, &RewardedAdsManager::StartInitAds);
    Subscribe(Events_Manager::ShowRewardAds, &RewardedAdsManager::ShowRewardedAds);
    Subscribe(Ads().Loaded, &RewardedAdsManager::OnRewardedVideoLoaded);
    Subscribe(Ads().FailedToLoad, &RewardedAdsManager::OnRewardedVideoFailedToLoad);
    Subscribe(Ads().FailedToShow, &RewardedAdsManager::OnRewardedVideoFailedToLoad);
    Subscribe(Ads().Finished, &RewardedAdsManager::OnRewardedVideoFinished);
    Subscribe(Ads().Closed, &RewardedAdsManager::OnRewardedVideoClosed);
}

void RewardedAdsManager::OnDestroyed() {
    ReleaseOne(*this, Instance);
}

void RewardedAdsManager::StartInitAds() {
    InitAds();
}

// Raised on every sign-in, so the layer is set up again each time with the same settings. Nothing here asks the
// player for tracking consent, and the layer reports none, so there is no second initialisation after one.
void RewardedAdsManager::InitAds() {
    ads::RewardedVideos& videos = Ads();
    if (Data_Main::_isRussianUser) {
        videos.SetCustomFilter("is_eu", false);
        videos.SetCustomFilter("in_eea", false);
    }
    videos.DisableNetwork("facebook");
    videos.DisableNetwork("admob");
    videos.SetTesting(_testingMode);
    videos.MuteVideosWhenCallsMuted(true);
    videos.SetLogLevel(ads::LogLevel::kVerbose);
    videos.SetAutoCache(true);
    if (const media::Resources* resources = Services().resources)
        videos.SetClip(std::string(kVideoResource), resources->Video(kVideoResource).value_or(""));
    videos.Initialize(Services().settings.adsAppKey);
}

void RewardedAdsManager::ShowRewardedAds(bool isEndAds) {
    _isEndAds = isEndAds;
    if (!Ads().CanShow(kPlacement)) return;
    Data_Main::ADSShow = true;
    Ads().Show(kPlacement);
}

void RewardedAdsManager::OnRewardedVideoLoaded() {
    AdsIsLoad = true;
}

// A failed show is answered as a failed load: nothing is ready until a new video comes in.
void RewardedAdsManager::OnRewardedVideoFailedToLoad() {
    AdsIsLoad = false;
    Data_Main::ADSShow = false;
    Ads().Cache();
}

void RewardedAdsManager::OnRewardedVideoFinished() {
    const economy::AdReward reward = economy::RewardForVideo(_isEndAds, Data_Main::AdsForWatch);
    if (reward.marksEndVideo)
        Data_Main::CurrentHistory().IsEndAdsWatch = true;
    else if (reward.adsForWatch != Data_Main::AdsForWatch)
        Data_Main::AdsForWatch = reward.adsForWatch;
    Data_Main::Feather_Count = text::SaturatingAdd(Data_Main::Feather_Count, reward.feathers);
}

// Once the video is off the screen nothing is on it any more. The menu's restore check clears this too after a menu
// video, but an end-of-episode video, or one closed early, changes no counter and would leave the flag set, which
// would keep the restore from checking when the app comes back from the background.
void RewardedAdsManager::OnRewardedVideoClosed(bool /*finished*/) {
    Data_Main::ADSShow = false;
}

}  // namespace velmora
