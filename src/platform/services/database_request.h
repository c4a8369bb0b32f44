// The database's requests as the server's routes take them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/http.h"

namespace velmora::services::database_request {

// A path and the JSON text of the value written there ("null" removes it).
struct Write {
    std::string path;
    std::string json;
};

// All the writes in one request, which the server applies in order or not at all.
HttpRequest Batch(const std::vector<Write>& writes, const std::string& token);
// A read of the value now; with `after`, a wait for a change below the path since that change number.
HttpRequest Read(std::string_view path, const std::string& token, std::optional<long long> after = std::nullopt);
// The user's change number that an answer carries; 0 when it carries none.
long long ChangeNumber(const HttpResponse& response);

// The JSON text of a string, or nothing when it is not UTF-8.
std::optional<std::string> JsonString(std::string_view text);

}  // namespace velmora::services::database_request
