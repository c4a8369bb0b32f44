/*
 * Splits regeneration into a pure calculation, RegenerateClocks, and a coroutine, ICheckData, that
 * applies its result to Data_Main, the save events and the label. The first frame, a return from
 * pause and a countdown that runs out each start the coroutine. Between those checks OnFrame ticks
 * _timer down by frame time, so the label is an estimate that the next check corrects from server
 * time.
 */
#include "economy/timer_clock.h"

#include <algorithm>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/server_time.h"
#include "economy/countdown.h"
#include "platform/engine/time.h"
#include "platform/ui/label.h"

namespace velmora {
namespace economy {

ClockRegeneration RegenerateClocks(int count, std::uint64_t base, std::uint64_t now) {
    constexpr int kPeriod = Timer_Clock::TIME_RESSURECT;
    // Signed, so that a base a little ahead of a stale reading credits nothing.
    const auto elapsed = static_cast<std::int32_t>(static_cast<std::int64_t>(now) - static_cast<std::int64_t>(base));
    const int periods = elapsed / kPeriod;
    // A count already at three or more ends here even with no period elapsed, and max keeps a
    // larger count, such as 5, from being cut to 3.
    if (count + periods >= Timer_Clock::MAX_FOR_RESSURECT)
        return {.count = std::max(count, Timer_Clock::MAX_FOR_RESSURECT), .base = 0, .credited = periods};
    ClockRegeneration result{.count = count, .base = base};
    if (elapsed >= kPeriod) {
        result.count += periods;
        // Moving the base by whole periods, not up to now, keeps the time already waited. With
        // count 1, base 1000 and now 7000, one period passes: count 2, base 6400, 600 seconds gone
        // and 4800 left.
        result.base += static_cast<std::uint64_t>(periods) * kPeriod;
        result.credited = periods;
    }
    const std::int64_t sinceBase = static_cast<std::int64_t>(now) - static_cast<std::int64_t>(result.base);
    result.secondsLeft = static_cast<float>(kPeriod - sinceBase % kPeriod);
    return result;
}

}  // namespace economy

void Timer_Clock::OnFirstFrame() {
    Start(ICheckData(true));
}

void Timer_Clock::OnPause(bool paused) {
    if (!paused) Start(ICheckData(true));
}

engine::Routine Timer_Clock::ICheckData(bool isGetTime) {
    if (Data_Main::ClockTime == 0) {
        ShowCountdown(false);
        co_return;
    }
    if (isGetTime) {
        co_await IRefreshServerTime("Timer_Clock");
    }
    const economy::ClockRegeneration next =
        economy::RegenerateClocks(Data_Main::Currency_Count, Data_Main::ClockTime, Data_Main::CurrentTime);
    if (next.base == 0) {
        Data_Main::ClockTime = 0;
        if (next.count != Data_Main::Currency_Count) Data_Main::Currency_Count = next.count;
        Events_Manager::OnSaveCurrencyTime(true);
        // The label keeps its last text, and its countdown runs on, until a later check, finding no base, hides it.
        co_return;
    }
    if (next.credited > 0) {
        Data_Main::Currency_Count = next.count;
        Data_Main::ClockTime = next.base;
        Events_Manager::OnSaveCurrencyTime(false);
    }
    _timer = next.secondsLeft;
    ShowCountdown(true);
}

void Timer_Clock::OnFrame() {
    // A spent _timer stays at or below zero until ICheckData sets it again, so one expiry starts
    // one check, not one per frame.
    if (_timer <= 0) return;
    _timer -= engine::time::DeltaTime();
    if (_timer <= 0) {
        Start(ICheckData(true));
        return;
    }
    _outputText->SetText(economy::CountdownText(_timer));
}

void Timer_Clock::ShowCountdown(bool isShown) {
    _outputText->Owner().SetActive(isShown);
}

}  // namespace velmora
