// Waiting for a fresh reading of the server's clock, which several timers and the save writer need before they count.
#pragma once

#include <string_view>

#include "platform/engine/routine.h"

namespace velmora {

// Asks for the server time and waits until `Data_Main::CurrentTime` holds a fresh reading. With a limit it waits at
// most that many seconds of game time, and then `who` logs that it goes on with the last reading.
engine::Routine IRefreshServerTime(std::string_view who, double limitSeconds = 0);

}  // namespace velmora
