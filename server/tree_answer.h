// An answer of /db, which always tells the change number of the node it concerns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "server/http_message.h"

namespace velmora::server {

inline constexpr std::string_view kChangeHeader = "X-Velmora-Change";

Response TreeAnswer(std::string body, std::int64_t change, int status = 200);

}  // namespace velmora::server
