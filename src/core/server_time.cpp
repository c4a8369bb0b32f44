#include "core/server_time.h"

#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/engine/time.h"
#include "platform/system/log.h"

namespace velmora {

// Every waiter raises the flag; the first refresh that completes clears it and so releases them all.
engine::Routine IRefreshServerTime(std::string_view who, double limitSeconds) {
    Data_Main::IsGetTimeRepeat = true;
    Events_Manager::OnGetTime();
    const double deadline = limitSeconds > 0 ? engine::time::Now() + limitSeconds : 0;
    co_await engine::Until(
        [deadline] { return !Data_Main::IsGetTimeRepeat || (deadline > 0 && engine::time::Now() >= deadline); });
    if (Data_Main::IsGetTimeRepeat)
        log::Warning("{}: no server time within {} s; going on with the last reading", who, limitSeconds);
}

}  // namespace velmora
