/*
 * Checks the rules of the video ration as plain calculations, with no stage and no real clock.
 * CheckAdsRestore gets the counter, the stored base time and the present time, and its whole
 * result is compared with a table. Its timer is also passed through CountdownText, as a player
 * would read it, and RewardForVideo is checked for both kinds of video.
 */
#include <gtest/gtest.h>

#include "economy/ad_reward.h"
#include "economy/ads_restore.h"
#include "economy/countdown.h"

namespace velmora::economy {
namespace {

constexpr std::uint64_t kBase = 1'768'478'400;  // 2026-01-15 12:00 UTC
using State = AdsRestore::State;

// `elapsed` is signed so that a case can place the present before the base. `restored` is the
// counter after the check, not the number of videos added.
struct RestoreCase {
    const char* what;
    int adsForWatch;
    std::uint64_t adsTime;
    std::int64_t elapsed;
    State state;
    int restored;
    std::uint64_t newBase;
    float timer;
    std::optional<int> secondsUntilFull;
};

TEST(AdsRestore, CreditsWholeHoursMovesTheBaseAndTimesTheNoticeForTheFullCounter) {
    // In the first case 5000 seconds hold one whole hour: the counter goes from 0 to 1, the base
    // moves on by 3600, and 1400 seconds of the next hour are spent, leaving 2200. In the third
    // case the next video is 3590 seconds away and the full counter one more hour, 7190 in all.
    const RestoreCase cases[] = {
        {"one back, one to go", 0, kBase, 5000, State::kCounting, 1, kBase + 3600, 2200, 2200},
        {"just watched the first", 1, kBase, 0, State::kCounting, 1, kBase, 3600, 3600},
        {"just watched the second", 0, kBase, 10, State::kCounting, 0, kBase, 3590, 3590 + 3600},
        {"a second before the hour", 1, kBase, 3599, State::kCounting, 1, kBase, 1, 1},
        {"one missing, an hour gone", 1, kBase, 3600, State::kFull, 2, 0, 0, std::nullopt},
        {"none left, two hours gone", 0, kBase, 7200, State::kFull, 2, 0, 0, std::nullopt},
        {"none left, days gone", 0, kBase, 400'000, State::kFull, 2, 0, 0, std::nullopt},
        {"a base with the counter full", 2, kBase, 10, State::kFull, 2, 0, 0, std::nullopt},
        {"no base, none left", 0, 0, 0, State::kNoBase, 2, 0, 0, std::nullopt},
        {"no base, one left", 1, 0, 0, State::kNoBase, 2, 0, 0, std::nullopt},
        {"server clock behind the base", 0, kBase, -500, State::kCounting, 0, kBase, 3600, 7200},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a base there is nothing to add to, so the present is simply kBase. A negative
        // `elapsed` wraps in the unsigned sum and still gives the earlier time, here kBase - 500.
        const std::uint64_t now = c.adsTime == 0 ? kBase : c.adsTime + c.elapsed;
        const AdsRestore restore = CheckAdsRestore(c.adsForWatch, c.adsTime, now);
        EXPECT_EQ(restore.state, c.state);
        EXPECT_EQ(restore.adsForWatch, c.restored);
        EXPECT_EQ(restore.adsTime, c.newBase);
        EXPECT_FLOAT_EQ(restore.timer, c.timer);
        EXPECT_EQ(restore.secondsUntilFull, c.secondsUntilFull);
    }
}

TEST(AdsRestore, TheCountdownAfterAnHourAndAHalfShowsTheRestOfTheSecondHour) {
    const AdsRestore restore = CheckAdsRestore(0, kBase, kBase + 5000);
    EXPECT_TRUE(restore.BaseMoved(kBase));
    // One frame after the check 2199.98 seconds are left, cut to 2199: 36 minutes and 39 seconds.
    EXPECT_EQ(CountdownText(restore.timer - 1.0f / 60), "00:36:39");
    // Ten seconds earn no video, so the base stays where it was.
    EXPECT_FALSE(CheckAdsRestore(1, kBase, kBase + 10).BaseMoved(kBase));
}

TEST(AdReward, EveryVideoGivesTwoFeathersAndOnlyTheMenuVideoUsesTheRation) {
    struct Case {
        bool isEndAds;
        int before;
        AdReward expected;
    };
    // A menu video takes one from the ration but never goes below zero; an end video leaves the
    // ration alone and sets the mark instead.
    const Case cases[] = {
        {false, 2, {2, 1, false}}, {false, 1, {2, 0, false}}, {false, 0, {2, 0, false}},
        {true, 2, {2, 2, true}},   {true, 0, {2, 0, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.isEndAds ? "end video, " : "menu video, ") << c.before << " left");
        const AdReward reward = RewardForVideo(c.isEndAds, c.before);
        EXPECT_EQ(reward.feathers, c.expected.feathers);
        EXPECT_EQ(reward.adsForWatch, c.expected.adsForWatch);
        EXPECT_EQ(reward.marksEndVideo, c.expected.marksEndVideo);
    }
}

}  // namespace
}  // namespace velmora::economy
