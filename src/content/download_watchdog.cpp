/*
 * Judges a transfer by its byte count alone, with two tests that keep separate timers. The stall
 * test runs on each call and adds up frame times; the speed test acts only when its window has run
 * long enough. The state carries over between calls, so one object serves one request.
 */
#include "content/download_watchdog.h"

#include "platform/system/log.h"

namespace velmora::content {
namespace {

constexpr float kStallSeconds = 10;
constexpr double kSpeedWindowSeconds = 2;
constexpr double kLowSpeedBytesPerSecond = 51200;
constexpr float kLowSpeedBudget = 10;
constexpr float kLowSpeedStep = 2;
constexpr double kBytesPerKilobyte = 1024;

}  // namespace

DownloadWatchdog::Verdict DownloadWatchdog::Check(std::uint64_t bytes, double now, float delta) {
    if (bytes > _lastDownloadedBytes) {
        _lastDownloadedBytes = bytes;
        _noProgressTimer = 0;
    } else {
        _noProgressTimer += delta;
        if (_noProgressTimer >= kStallSeconds) {
            log::Error("Download frozen.");
            return Verdict::kFrozen;
        }
    }

    const double elapsed = now - _startTime;
    if (elapsed < kSpeedWindowSeconds) return Verdict::kGoOn;
    // The count must not fall below its value at the window's start, because the subtraction is
    // unsigned.
    const double speed = static_cast<double>(bytes - _startBytes) / elapsed;
    if (speed < kLowSpeedBytesPerSecond) {
        // The step is fixed, however long the window was. At 81920 bytes in 2 s the speed is
        // 40960, under the limit, and the fifth such window in a row brings the timer to 10.
        _lowSpeedTimer += kLowSpeedStep;
        log::Warning("Low speed detected: {:.1f} KB/s ({}/{})", speed / kBytesPerKilobyte, _lowSpeedTimer,
                     kLowSpeedBudget);
        if (_lowSpeedTimer >= kLowSpeedBudget) {
            log::Error("Speed timeout. Switching server.");
            return Verdict::kTooSlow;
        }
    } else {
        if (_lowSpeedTimer > 0) log::Info("Speed recovered. Timer reset.");
        _lowSpeedTimer = 0;
    }
    _startTime = now;
    _startBytes = bytes;
    return Verdict::kGoOn;
}

}  // namespace velmora::content
