#include <gmock/gmock.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "economy/timer_clock.h"
#include "economy_frames.h"
#include "platform/ui/label.h"

namespace velmora {
namespace {

using economy_test::RunFrames;
using testing::ElementsAre;

constexpr std::uint64_t kBase = 1768478400;  // 2026-01-15 12:00 UTC
// This is 5400 seconds, as the table below shows: with 1000 gone, 4400 are left.
constexpr int kPeriod = Timer_Clock::TIME_RESSURECT;

// Answers a refresh of the server time a frame later, as the database does after its round trip.
class ServerClockStandIn : public engine::Component {
public:
    std::uint64_t now = 0;
    int refreshes = 0;

protected:
    void OnCreate() override {
        Subscribe(Events_Manager::GetTime, [this] {
            ++refreshes;
            // Requests made before the next frame share one answer, while refreshes counts each of
            // them.
            _isAsked = true;
        });
    }
    void OnFrame() override {
        if (!_isAsked) return;
        _isAsked = false;
        // The new time is in place before the flag goes down, so code that waits for the flag does
        // not read the old value.
        Data_Main::CurrentTime = now;
        Data_Main::IsGetTimeRepeat = false;
    }

private:
    bool _isAsked = false;
};

class ClockTimer : public testing::Test {
protected:
    void SetUp() override { Build(); }
    // A fresh header with its countdown, over a fresh stand-in for the server clock.
    void Build() {
        engine::Stage::Get().Clear();
        // Build runs again for each case of the table, so the old subscriptions go first;
        // otherwise one save would be recorded twice.
        _listening.clear();
        _saves.clear();
        // The count's first assignment is silent; this one takes it before anyone listens.
        Data_Main::Currency_Count = 0;
        _server = &engine::Stage::Get().Create("Data_Main").Add<ServerClockStandIn>();
        _header = &engine::Stage::Get().Create("Header");
        // Kept inactive until Open has set the times, or the timer could start its check on values
        // left from before.
        _header->SetActive(false);
        _text = &_header->AddChild("clockTimerText").Add<ui::Label>();
        _timer = &_header->Add<Timer_Clock>(*_text);
        _listening.push_back(Events_Manager::SaveCurrencyTime.Subscribe(
            [this](bool isDelete) { _saves.push_back(isDelete ? "removed" : "stored"); }));
        _listening.push_back(Events_Manager::CurrencyUpdate.Subscribe([this] { ++_countUpdates; }));
    }
    // The table test also calls this itself after each case, so it has to bear a second run. The
    // values in Data_Main are static and would otherwise reach the next test.
    void TearDown() override {
        engine::Stage::Get().Clear();
        engine::Stage::Get().Pause(false);
        Data_Main::ClockTime = 0;
        Data_Main::CurrentTime = 0;
        Data_Main::IsGetTimeRepeat = false;
    }
    void Open(int count, std::optional<int> elapsed) {
        Data_Main::Currency_Count = count;
        // Reset after the count is assigned, as that can raise CurrencyUpdate itself; only the
        // timer's own credits are to be counted.
        _countUpdates = 0;
        // A base of zero means that no countdown is running.
        Data_Main::ClockTime = elapsed ? kBase : 0;
        Data_Main::CurrentTime = kBase - 50;  // a stale reading, from the start-up
        // The answer lies the elapsed time after the base, while the stale reading lies before it,
        // so a check that did not wait for the refresh would give other results.
        _server->now = kBase + elapsed.value_or(0);
        _header->SetActive(true);
        engine::Stage::Get().Settle();
    }
    // Frames until the check has read the refreshed time and the countdown has drawn once.
    void Settle() { RunFrames(3); }

    engine::Object* _header = nullptr;
    ui::Label* _text = nullptr;
    Timer_Clock* _timer = nullptr;
    ServerClockStandIn* _server = nullptr;
    std::vector<Subscription> _listening;
    std::vector<std::string> _saves;
    int _countUpdates = 0;
};

TEST_F(ClockTimer, CreditsWholePeriodsOfServerTimeOrStopsOnceTheCountIsFull) {
    struct Case {
        const char* name;
        int count;
        int elapsed;
        int countAfter;
        std::uint64_t baseAfter;
        std::vector<std::string> saves;
        float secondsLeft;  // when the countdown starts
    };
    // In the second case 10900 seconds have passed: two periods add two clocks, the base moves on
    // by 10800, and the 100 seconds over leave 5300 to run. Reaching three removes the base, and
    // spare periods are lost, as with seven of them. A count already above three is kept, not cut
    // down.
    const std::vector<Case> cases{
        {"a part of a period adds nothing", 2, 1000, 2, kBase, {}, 4400},
        {"two periods and some", 0, 2 * kPeriod + 100, 2, kBase + 2 * kPeriod, {"stored"}, 5300},
        {"one period exactly", 1, kPeriod, 2, kBase + kPeriod, {"stored"}, kPeriod},
        {"enough to fill", 0, 3 * kPeriod, 3, 0, {"removed"}, 0},
        {"more than enough", 0, 7 * kPeriod + 11, 3, 0, {"removed"}, 0},
        {"two and one more is full", 2, kPeriod, 3, 0, {"removed"}, 0},
        {"bought past the top", 6, 100, 6, 0, {"removed"}, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Build();
        Open(test.count, test.elapsed);
        Settle();
        EXPECT_EQ(_server->refreshes, 1);
        EXPECT_EQ(Data_Main::Currency_Count, test.countAfter);
        // Several periods credited at once still raise a single update.
        EXPECT_EQ(_countUpdates, test.countAfter == test.count ? 0 : 1);
        EXPECT_EQ(Data_Main::ClockTime, test.baseAfter);
        EXPECT_EQ(_saves, test.saves);
        if (test.baseAfter == 0) {
            EXPECT_EQ(_timer->SecondsLeft(), 0);
        } else {
            EXPECT_TRUE(_text->Owner().IsActiveSelf());
            // Settle runs three frames, and the countdown may already have lost up to that much.
            EXPECT_NEAR(_timer->SecondsLeft(), test.secondsLeft, 3 * economy_test::kFrameSeconds);
        }
        TearDown();
    }
}

TEST_F(ClockTimer, ShowsTheTimeLeftAfterTheFirstFramesDecrement) {
    Open(2, 1000);
    Settle();
    // 4400 seconds are 01:13:20; the first decrement takes the time just below that, and the part
    // second is dropped.
    EXPECT_EQ(_text->Text(), "01:13:19");
}

TEST_F(ClockTimer, WithoutABaseHidesTheCountdownAndAsksNothing) {
    // A count of 1 is below full, yet without a base there is nothing to measure from, so the
    // timer must not credit or save anything.
    Open(1, std::nullopt);
    Settle();
    EXPECT_FALSE(_text->Owner().IsActiveSelf());
    EXPECT_EQ(_server->refreshes, 0);
    EXPECT_EQ(Data_Main::Currency_Count, 1);
    EXPECT_TRUE(_saves.empty());
}

TEST_F(ClockTimer, ChecksAgainWhenTheCountdownRunsOut) {
    Open(1, kPeriod - 2);
    Settle();
    _server->now += 2;
    RunFrames(150);
    EXPECT_EQ(_server->refreshes, 2);
    EXPECT_EQ(Data_Main::Currency_Count, 2);
    EXPECT_EQ(Data_Main::ClockTime, kBase + kPeriod);
    EXPECT_THAT(_saves, ElementsAre("stored"));
    // The countdown has started again from the full 5400 and has lost less than three seconds
    // since.
    EXPECT_GT(_timer->SecondsLeft(), kPeriod - 3);
}

TEST_F(ClockTimer, ComingBackFromTheBackgroundCreditsTheTimeThatPassedThere) {
    Open(0, 100);
    Settle();
    engine::Stage::Get().Pause(true);
    RunFrames();
    EXPECT_EQ(_server->refreshes, 1) << "going to the background checks nothing";
    // With the first 100 seconds this makes 5500: one clock is credited, the base moves by 5400,
    // and 5300 seconds are left, less the two frames taken off below.
    _server->now += kPeriod;
    engine::Stage::Get().Pause(false);
    Settle();
    EXPECT_EQ(_server->refreshes, 2);
    EXPECT_EQ(Data_Main::Currency_Count, 1);
    EXPECT_EQ(Data_Main::ClockTime, kBase + kPeriod);
    EXPECT_NEAR(_timer->SecondsLeft(), kPeriod - 100 - 2 * economy_test::kFrameSeconds, 0.1);
}

}  // namespace
}  // namespace velmora
