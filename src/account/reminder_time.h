// When the reminder of a player who leaves the game fires: a day later, moved out of the night to 07:00.
#pragma once

#include <ctime>

namespace velmora {

// Seconds from `now` (local time) to the reminder.
long ReminderDelaySeconds(const std::tm& now);

}  // namespace velmora
