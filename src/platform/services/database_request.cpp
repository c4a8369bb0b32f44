#include "platform/services/database_request.h"

#include <nlohmann/json.hpp>

#include "platform/services/configuration.h"
#include "platform/text/encodings.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace velmora::services::database_request {
namespace {

// Enough for a body of the largest size over a slow line; a request that takes longer is sent again.
constexpr double kWriteTimeoutSeconds = 30;
// The server holds a wait for up to 25 seconds before it answers that nothing changed.
constexpr double kWaitTimeoutSeconds = 40;

std::vector<std::pair<std::string, std::string>> Headers(const std::string& token) {
    std::vector<std::pair<std::string, std::string>> headers = {{"Content-Type", "application/json; charset=utf-8"}};
    if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
    return headers;
}

}  // namespace

std::optional<std::string> JsonString(std::string_view text) {
    const std::string value(text);
    if (text::Encode(text::Decode(value)) != value) return std::nullopt;
    return nlohmann::json(value).dump(-1, ' ', false);
}

HttpRequest Batch(const std::vector<Write>& writes, const std::string& token) {
    std::string body = R"({"writes":[)";
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (i > 0) body += ',';
        // The keys were checked when the write was issued, so the path is UTF-8.
        body += R"({"path":)" + JsonString(writes[i].path).value_or("\"\"") + R"(,"value":)" + writes[i].json + '}';
    }
    body += "]}";
    return {.method = "POST",
            .url = configuration::ServerAddress() + "/db",
            .headers = Headers(token),
            .body = std::move(body),
            .timeoutSeconds = kWriteTimeoutSeconds};
}

HttpRequest Read(std::string_view path, const std::string& token, std::optional<long long> after) {
    std::string url = configuration::ServerAddress() + "/db";
    for (const std::string& key : text::Split(path, '/')) url += '/' + text::UrlEscape(key);
    if (after) url += "?after=" + std::to_string(*after);
    return {.method = "GET",
            .url = std::move(url),
            .headers = Headers(token),
            .timeoutSeconds = after ? kWaitTimeoutSeconds : kWriteTimeoutSeconds};
}

long long ChangeNumber(const HttpResponse& response) {
    return text::ToInt64(response.Header("X-Velmora-Change")).value_or(0);
}

}  // namespace velmora::services::database_request
