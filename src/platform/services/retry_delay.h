// How long to wait before sending again what the server did not answer: soon at first, then every two seconds, for
// as long as it takes.
#pragma once

#include <algorithm>
#include <chrono>

namespace velmora::services {

class RetryDelay {
public:
    std::chrono::milliseconds Next() {
        const auto delay = _delay;
        _delay = std::min(_delay * 2, kLongest);
        return delay;
    }
    void Reset() { _delay = kFirst; }

private:
    static constexpr std::chrono::milliseconds kFirst{200};
    static constexpr std::chrono::milliseconds kLongest{2000};
    std::chrono::milliseconds _delay = kFirst;
};

}  // namespace velmora::services
