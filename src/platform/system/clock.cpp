/*
 * Reads the system's clocks until Replace puts one function in the place of both; wall time and
 * uptime then advance together.
 */
#include "platform/system/clock.h"

namespace velmora::device_clock {
namespace {

const auto steadyStart = std::chrono::steady_clock::now();
std::function<TimePoint()> replacement;
TimePoint replacementStart;

}  // namespace

TimePoint Now() {
    return replacement ? replacement() : std::chrono::system_clock::now();
}

double Uptime() {
    using Seconds = std::chrono::duration<double>;
    if (replacement) return Seconds(replacement() - replacementStart).count();
    return Seconds(std::chrono::steady_clock::now() - steadyStart).count();
}

void Replace(std::function<TimePoint()> now) {
    replacement = std::move(now);
    // Now already reads the new source here, so Uptime starts again from 0.
    replacementStart = Now();
}

}  // namespace velmora::device_clock
