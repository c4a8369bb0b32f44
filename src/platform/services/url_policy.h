// Which addresses the game may reach: HTTPS anywhere, plain HTTP to this machine alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::services {

// "localhost", 127.0.0.0/8 and ::1, as the host part of a URL gives them ("[::1]").
bool IsLoopbackHost(std::string_view host);

// Why a request to `url` must not be sent, or nothing when it may.
std::optional<std::string> RefusalOf(std::string_view url);

}  // namespace velmora::services
