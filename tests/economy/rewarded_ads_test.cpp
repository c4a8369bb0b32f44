/*
 * Checks how a rewarded video is requested, finished and paid out, and how the ad button reflects
 * what can be watched. The first group creates a RewardedAdsManager, sends requests through
 * Events_Manager and raises the layer's notices by hand, so no real video has to play. The second
 * group builds a button with its controller and reads the result from the badge, the alpha and the
 * recorded events. Both groups rely on the static state of Data_Main and
 * RewardedAdsManager::AdsIsLoad, and the expectations count from two available videos and ten
 * feathers.
 */
#include "ads_fixture.h"
#include "economy/ads_controller.h"
#include "platform/ui/ads.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace velmora {
namespace {

using ads_test::RunFrames;
using ads_test::RunSeconds;

ads::RewardedVideos& Layer() {
    return ads::RewardedVideos::Default();
}

class RewardedAds : public ads_test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::Stage::Get().Create("RewardedAdsManager").Add<RewardedAdsManager>();
    }
};

TEST_F(RewardedAds, AMenuVideoUsesOneOfTheRationAndGivesTwoFeathers) {
    // The argument says what the finished video will count for: false is a menu video, true the
    // one at the end of an episode. Finished carries no such detail, so the manager has to
    // remember it from the request.
    Events_Manager::OnShowRewardAds(false);
    Layer().Finished();
    EXPECT_EQ(Data_Main::AdsForWatch, 1);
    EXPECT_EQ(Data_Main::Feather_Count, 12);
    EXPECT_FALSE(Data_Main::CurrentHistory().IsEndAdsWatch);
    EXPECT_EQ(Count("AdsCountUpdate"), 1);
}

TEST_F(RewardedAds, AnEndVideoMarksTheEpisodeAndLeavesTheRationAlone) {
    Events_Manager::OnShowRewardAds(true);
    Layer().Finished();
    EXPECT_TRUE(Data_Main::CurrentHistory().IsEndAdsWatch);
    EXPECT_EQ(Count("SaveEndAdsStatus"), 1);
    EXPECT_EQ(Data_Main::AdsForWatch, 2);
    EXPECT_EQ(Count("AdsCountUpdate"), 0);
    // Both kinds pay the same two feathers, 10 to 12; they differ in what is marked or used up.
    EXPECT_EQ(Data_Main::Feather_Count, 12);
}

TEST_F(RewardedAds, ARequestThatCannotBeShownChangesNothingButTheKindOfReward) {
    // Guards the premise: were a video ready here, the request could show it and the checks below
    // would test another path.
    ASSERT_FALSE(Layer().CanShow(RewardedAdsManager::kPlacement));
    Events_Manager::OnShowRewardAds(true);
    EXPECT_FALSE(Data_Main::ADSShow);
    EXPECT_FALSE(Layer().IsShowing());
    // A later finished video counts as the end-of-episode one asked for last.
    Layer().Finished();
    EXPECT_TRUE(Data_Main::CurrentHistory().IsEndAdsWatch);
    EXPECT_EQ(Data_Main::AdsForWatch, 2);
}

TEST_F(RewardedAds, FailuresDropTheLoadedVideoAndClosingClearsTheOnScreenFlag) {
    RewardedAdsManager::AdsIsLoad = true;
    Data_Main::ADSShow = true;
    Layer().FailedToShow();
    EXPECT_FALSE(RewardedAdsManager::AdsIsLoad);
    EXPECT_FALSE(Data_Main::ADSShow);

    Data_Main::ADSShow = true;
    // Closed with no Finished before it pays nothing, so the feathers stay at ten.
    Layer().Closed(false);
    EXPECT_FALSE(Data_Main::ADSShow);
    EXPECT_EQ(Data_Main::Feather_Count, 10);
}

TEST_F(RewardedAds, WithoutAClipTheLayerReportsAFailedLoadAndAsksAgain) {
    Events_Manager::OnStartInitAds();
    int failures = 0;
    const Subscription counting = Layer().FailedToLoad.Subscribe([&] { ++failures; });
    // Two load periods plus a small margin: the second failure can come only if a new load
    // followed the first one.
    RunSeconds(ads::RewardedVideos::kLoadSeconds * 2 + 0.1f);
    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(RewardedAdsManager::AdsIsLoad);
}

class AdButton : public ads_test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::Object& root = engine::Stage::Get().Create("Ads");
        root.Transform().Place({0.5f, 0.5f}, {0, 0}, {300, 100});
        engine::Object& object = root.AddChild("buttonAds");
        object.Transform().Stretch();
        object.Add<ui::Image>();
        button = &object.Add<ui::Button>();
        badge = &object.AddChild("ads2Image");
        controller = &root.Add<ADS_Controller>(*button, *badge);
        RunFrames();
        // The set-up adds no CanvasGroup itself, so the lookup waits until the controller has had
        // a frame. A failed ASSERT here keeps the test body from running with a null group.
        group = object.Get<ui::CanvasGroup>();
        ASSERT_TRUE(group);
    }

    void Tap() {
        const engine::Vec2 centre = button->Owner().Transform().WorldRect().Center();
        engine::input::PointerDown(centre);
        // The press and the release get a frame each, so the button meets them as two separate
        // steps.
        RunFrames();
        engine::input::PointerUp(centre);
        RunFrames();
    }

    ui::Button* button = nullptr;
    engine::Object* badge = nullptr;
    ADS_Controller* controller = nullptr;
    ui::CanvasGroup* group = nullptr;
};

TEST_F(AdButton, TheBadgeAndTheButtonFollowTheRation) {
    struct Case {
        int available;
        bool badge;
        bool interactable;
    };
    // Two videos show the badge, one drops the badge but keeps the button usable, none turns both
    // off. The checks follow the assignment with no frame between, so the controller has to react
    // to the change at once.
    for (const Case& c : {Case{2, true, true}, Case{1, false, true}, Case{0, false, false}}) {
        SCOPED_TRACE(c.available);
        Data_Main::AdsForWatch = c.available;
        EXPECT_EQ(badge->IsActiveSelf(), c.badge);
        EXPECT_EQ(button->IsInteractable(), c.interactable);
    }
    // Whatever the load state.
    RewardedAdsManager::AdsIsLoad = true;
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(AdButton, WithNoVideoItPulsesBetweenItsTwoAlphasAndATapDoesNothing) {
    EXPECT_TRUE(controller->IsPulsing());
    // Starting from the opposite ends of the range lets the first sampled alpha replace both
    // values.
    float lowest = 1, highest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames();
        lowest = std::min(lowest, group->Alpha());
        highest = std::max(highest, group->Alpha());
    }
    EXPECT_NEAR(lowest, 0.5f, 0.01f);
    EXPECT_NEAR(highest, 0.7f, 0.01f);
    Tap();
    EXPECT_EQ(Count("ShowRewardAds(false)"), 0);
}

TEST_F(AdButton, ALoadedVideoFadesTheButtonInAndATapAsksForOneMenuVideo) {
    RewardedAdsManager::AdsIsLoad = true;
    // Repeating the same value must not hook up the tap again: one tap has to raise one request,
    // not three.
    RewardedAdsManager::AdsIsLoad = true;
    RewardedAdsManager::AdsIsLoad = true;
    EXPECT_FALSE(controller->IsPulsing());
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    Tap();
    EXPECT_EQ(Count("ShowRewardAds(false)"), 1);

    RewardedAdsManager::AdsIsLoad = false;
    Tap();
    EXPECT_EQ(Count("ShowRewardAds(false)"), 1);
    EXPECT_TRUE(controller->IsPulsing());
}

TEST_F(AdButton, AFinishedVideoWithBothAvailableLeavesOneAndHidesTheBadge) {
    // AdButton's set-up creates no manager, so one is added here to turn Finished into a reward.
    engine::Stage::Get().Create("RewardedAdsManager").Add<RewardedAdsManager>();
    RewardedAdsManager::AdsIsLoad = true;
    EXPECT_TRUE(badge->IsActiveSelf());
    Events_Manager::OnShowRewardAds(false);
    Layer().Finished();
    EXPECT_EQ(Data_Main::AdsForWatch, 1);
    EXPECT_FALSE(badge->IsActiveSelf());
    EXPECT_EQ(Data_Main::Feather_Count, 12);
}

}  // namespace
}  // namespace velmora
