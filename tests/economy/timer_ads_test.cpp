#include "economy/timer_ads.h"
#include "ads_fixture.h"
#include "platform/ui/label.h"

namespace velmora {
namespace {

using ads_test::RunFrames;
using ads_test::RunSeconds;

constexpr std::uint64_t kNow = 1'768'478'400;  // 2026-01-15 12:00 UTC

class AdsTimer : public ads_test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Data_Main::CurrentTime = kNow;
        Data_Main::CurrentTimeReadAt = engine::time::RealNow();
        serverTime = kNow;
        // The server clock answers a refresh on the next frame, as the database does.
        answering = Events_Manager::GetTime.Subscribe([this] { refreshPending = true; });
    }
    void TearDown() override {
        answering = {};
        AdsTest::TearDown();
    }

    void Build() {
        engine::Object& root = engine::Stage::Get().Create("Ads");
        countdown = &root.AddChild("adsTimer");
        label = &countdown->AddChild("outputText").Add<ui::Label>();
        timer = &root.Add<Timer_ADS>(*label, *countdown);
        Frame();
    }

    // One frame, in which a pending refresh of the server time is answered.
    void Frame(float seconds = ads_test::kFrameSeconds) {
        if (refreshPending) {
            refreshPending = false;
            Data_Main::CurrentTime = serverTime;
            Data_Main::CurrentTimeReadAt = engine::time::RealNow();
            Data_Main::IsGetTimeRepeat = false;
        }
        RunFrames(1, seconds);
    }

    std::uint64_t serverTime = 0;
    bool refreshPending = false;
    Subscription answering;
    engine::Object* countdown = nullptr;
    ui::Label* label = nullptr;
    Timer_ADS* timer = nullptr;
};

TEST_F(AdsTimer, ACheckCreditsElapsedHoursAndTellsThePlayerWhenAllAreBack) {
    struct Case {
        const char* what;
        int adsForWatch;
        std::uint64_t base;
        std::uint64_t now;
        int restored;
        std::uint64_t newBase;
        const char* label;  // empty: hidden
        std::vector<std::string> saves;
        std::vector<int> notifications;
        int cancels;
    };
    const Case cases[] = {
        {"one back after 5000 s", 0, kNow - 5000, kNow, 1, kNow - 1400, "00:36:39", {"SaveAdsTime(store)"}, {2200}, 0},
        {"one missing for an hour", 1, kNow - 3600, kNow, 2, 0, "", {"SaveAdsTime(delete)"}, {}, 0},
        {"none left for two hours", 0, kNow - 7200, kNow, 2, 0, "", {"SaveAdsTime(delete)"}, {}, 0},
        {"none left, ten minutes in", 0, kNow - 600, kNow, 0, kNow - 600, "00:49:59", {}, {3000 + 3600}, 0},
        {"no base and none left", 0, 0, kNow, 2, 0, "", {}, {}, 1},
        {"no base and one left", 1, 0, kNow, 2, 0, "", {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Stage::Get().Clear();
        Data_Main::AdsForWatch = c.adsForWatch;
        Data_Main::AdsTime = c.base;
        Data_Main::CurrentTime = c.now;
        Data_Main::CurrentTimeReadAt = engine::time::RealNow();
        Data_Main::ADSShow = true;
        raised.clear();
        notifications.clear();

        Build();
        Frame();
        EXPECT_EQ(Data_Main::AdsForWatch, c.restored);
        EXPECT_EQ(Data_Main::AdsTime, c.newBase);
        EXPECT_EQ(countdown->IsActiveSelf(), *c.label != '\0');
        if (*c.label) {
            EXPECT_EQ(label->Text(), c.label);
        }
        std::vector<std::string> saves;
        for (const std::string& event : raised)
            if (event.starts_with("SaveAdsTime")) saves.push_back(event);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(notifications, c.notifications);
        EXPECT_EQ(Count("CancelNotifications"), c.cancels);
        // Its own restore is not taken for a watched video, which would start a new base.
        EXPECT_EQ(Count("GetTime"), 0);
        EXPECT_FALSE(Data_Main::ADSShow);
    }
}

// The check after a watched video uses the server time of the last reading; the device counts the delay from now.
TEST_F(AdsTimer, TheAnnouncementCountsFromNowAndNotFromAnOldReadingOfTheServerTime) {
    Data_Main::AdsForWatch = 1;
    Data_Main::AdsTime = kNow - 600;
    Build();
    ASSERT_EQ(notifications, std::vector<int>{3000});
    Data_Main::CurrentTimeReadAt = engine::time::RealNow() - 1200;
    Data_Main::AdsForWatch = 0;
    EXPECT_EQ(notifications, (std::vector<int>{3000, 5400}));
}

TEST_F(AdsTimer, TwoVideosWatchedAndTwoHoursLaterTheCounterIsFullAgain) {
    Build();
    ASSERT_FALSE(countdown->IsActiveSelf());
    EXPECT_EQ(Count("CancelNotifications"), 1);

    Data_Main::AdsForWatch = 1;
    EXPECT_EQ(Count("GetTime"), 1);
    Frame();
    Frame();
    EXPECT_EQ(Data_Main::AdsTime, kNow);
    EXPECT_EQ(Count("SaveAdsTime(store)"), 1);
    EXPECT_EQ(label->Text(), "00:59:59");
    // The second video comes back at the base plus one hour, and with it the whole ration.
    EXPECT_EQ(notifications, std::vector<int>{3600});

    // The ration is now full two hours after the base: the earlier announcement is taken back.
    Data_Main::AdsForWatch = 0;
    EXPECT_EQ(Data_Main::AdsTime, kNow);
    EXPECT_EQ(notifications, (std::vector<int>{3600, 7200}));
    EXPECT_EQ(Count("CancelNotifications"), 2);

    // The countdown runs out on game time and checks against a refreshed server time; the full moment stays.
    serverTime = kNow + 3600;
    RunSeconds(3599);
    Frame(1);
    Frame();
    EXPECT_EQ(Data_Main::AdsForWatch, 1);
    EXPECT_EQ(Data_Main::AdsTime, kNow + 3600);
    EXPECT_EQ(notifications.size(), 2u);

    serverTime = kNow + 7200;
    engine::Stage::Get().Pause(true);
    engine::Stage::Get().Pause(false);
    Frame();
    EXPECT_EQ(Data_Main::AdsForWatch, 2);
    EXPECT_EQ(Data_Main::AdsTime, 0u);
    EXPECT_EQ(Count("SaveAdsTime(delete)"), 1);
    EXPECT_FALSE(countdown->IsActiveSelf());
    EXPECT_EQ(notifications.size(), 2u) << "nothing is announced once the counter is full";
}

TEST_F(AdsTimer, ComingBackChecksAgainAndAnnouncesAgainUnlessAVideoIsOnScreen) {
    Data_Main::AdsForWatch = 1;
    Data_Main::AdsTime = kNow;
    Build();
    EXPECT_EQ(notifications, std::vector<int>{3600});

    Data_Main::ADSShow = true;
    serverTime = kNow + 600;
    engine::Stage::Get().Pause(true);
    engine::Stage::Get().Pause(false);
    Frame();
    EXPECT_EQ(Count("GetTime"), 0);

    // The return cancelled the scheduled notifications, so the check schedules its own again.
    Data_Main::ADSShow = false;
    engine::Stage::Get().Pause(true);
    engine::Stage::Get().Pause(false);
    Frame();
    EXPECT_EQ(Count("GetTime"), 1);
    EXPECT_EQ(notifications, (std::vector<int>{3600, 3000}));

    serverTime = kNow + 3600;
    engine::Stage::Get().Pause(true);
    engine::Stage::Get().Pause(false);
    Frame();
    EXPECT_EQ(Data_Main::AdsForWatch, 2);
}

}  // namespace
}  // namespace velmora
