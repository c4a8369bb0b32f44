// The two watchdogs of a bundle download, checked once a frame on game time. One gives up on a transfer that has
// received nothing for 10 s. The other measures the speed over windows of at least 2 s: each window under 50 KB/s
// uses up 2 s of a 10 s budget, a faster one restores it, and a spent budget gives up.
#pragma once

#include <cstdint>

namespace velmora::content {

class DownloadWatchdog {
public:
    enum class Verdict { kGoOn, kFrozen, kTooSlow };

    // `now`: the game time at which the request was sent.
    explicit DownloadWatchdog(double now) : _startTime(now) {}

    // One frame: the bytes received so far, the game time and the frame's duration. Logs what it sees.
    Verdict Check(std::uint64_t bytes, double now, float delta);

private:
    std::uint64_t _lastDownloadedBytes = 0;
    float _noProgressTimer = 0;
    double _startTime;
    std::uint64_t _startBytes = 0;
    float _lowSpeedTimer = 0;
};

}  // namespace velmora::content
