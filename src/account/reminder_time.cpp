#include "account/reminder_time.h"

namespace velmora {
namespace {

constexpr int kMorningHour = 7;
constexpr int kLateHour = 23;

}  // namespace

long ReminderDelaySeconds(const std::tm& now) {
    std::tm local = now;
    local.tm_isdst = -1;
    const std::time_t start = std::mktime(&local);
    std::tm fire = local;
    fire.tm_mday += 1;
    fire.tm_isdst = -1;
    std::mktime(&fire);
    if (fire.tm_hour == kLateHour) {
        fire.tm_mday += 1;
        fire.tm_hour = kMorningHour;
        fire.tm_min = 0;
        fire.tm_sec = 0;
    } else if (fire.tm_hour < kMorningHour) {
        fire.tm_hour = kMorningHour;
        fire.tm_min = 0;
        fire.tm_sec = 0;
    }
    fire.tm_isdst = -1;
    return static_cast<long>(std::difftime(std::mktime(&fire), start));
}

}  // namespace velmora
