/*
 * Gives the time that was set, or the system clock's as long as none has been set.
 */
#include "server/server_clock.h"

#include <chrono>

namespace velmora::server {

std::int64_t ServerClock::NowMs() const {
    const auto set = _setMs.load();
    if (set != kNotSet) return set;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace velmora::server
