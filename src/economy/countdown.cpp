/*
 * Floors the hours, then the minutes and the seconds, each after the larger units are taken off.
 */
#include "economy/countdown.h"

#include <fmt/format.h>

#include <cmath>

namespace velmora::economy {

std::string CountdownText(float seconds) {
    const double t = seconds;
    const auto hours = static_cast<long>(std::floor(t / 3600));
    const auto minutes = static_cast<long>(std::floor(t / 60 - 60.0 * static_cast<double>(hours)));
    const auto rest =
        static_cast<long>(std::floor(t - (3600.0 * static_cast<double>(hours) + 60.0 * static_cast<double>(minutes))));
    // Two digits are a minimum width: 360000 seconds gives "100:00:00".
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, rest);
}

}  // namespace velmora::economy
