// The device's clocks. Game rules use the server's time instead.
#pragma once

#include <chrono>
#include <functional>

namespace velmora::device_clock {

using TimePoint = std::chrono::system_clock::time_point;

TimePoint Now();

// Seconds since the app started, for time limits and measurements. Unlike frame time it also runs while paused.
double Uptime();

// Puts another source in the place of both clocks. Call it before the game starts.
void Replace(std::function<TimePoint()> now);

}  // namespace velmora::device_clock
