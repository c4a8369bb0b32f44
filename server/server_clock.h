// The server's time, in milliseconds since 1970: the clock of the timestamp placeholder, of GET /time and of the
// sign-in lock-out. In the sandbox the driver sets it, and it then stays where it was set until it is set again.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>

namespace velmora::server {

class ServerClock {
public:
    std::int64_t NowMs() const;
    void Set(std::int64_t ms) { _setMs = ms; }

private:
    static constexpr std::int64_t kNotSet = std::numeric_limits<std::int64_t>::min();
    std::atomic<std::int64_t> _setMs{kNotSet};
};

}  // namespace velmora::server
