// The thread that runs every request, all at once, through one curl multi handle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/http_transfer.h"

namespace velmora::services::network_thread {

// False once the thread has stopped, while the process ends; the caller then finishes the transfer itself.
bool Add(std::shared_ptr<Transfer> transfer);
// Makes the thread look at its transfers again, such as after an abort.
void Wake();

// Goes up at each switch-off, which ends every transfer that began before it.
std::uint64_t Generation();
bool IsEnabled();
void SetEnabled(bool enabled);

std::vector<std::pair<std::string, std::string>> ServerHeaders();
void SetServerHeader(std::string name, std::string value);

}  // namespace velmora::services::network_thread
