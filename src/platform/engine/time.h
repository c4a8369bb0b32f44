// The clocks that play runs on. The frame loop advances them; the driver gives them virtual time.
#pragma once

#include <cstdint>

namespace velmora::engine::time {

// Game seconds since the app started. They stand still while the app is paused.
double Now();
// Seconds of game time that the current frame covers.
float DeltaTime();
// Seconds since the app started, also while paused: real time, or the driver's virtual time.
double RealNow();
std::uint64_t FrameCount();

// Used by the frame loop only.
void AdvanceFrame(float gameSeconds, double realSeconds);

}  // namespace velmora::engine::time
