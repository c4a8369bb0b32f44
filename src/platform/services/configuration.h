// What the services read of their settings from their own threads, where the reference that CurrentSettings gives
// could change under them.
#pragma once

#include <string>
#include <string_view>

namespace velmora::services::configuration {

std::string ServerAddress();
// Whether `url` points at the game's own server: the address, then nothing, "/" or "?".
bool IsServerUrl(std::string_view url);
// Changes whenever Configure is called, so that a service knows to read again what it keeps on the device.
int Generation();

}  // namespace velmora::services::configuration
