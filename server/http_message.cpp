/*
 * Looks up headers and query values by exact name and builds JSON answers. A lookup gives a
 * pointer into the request's own map, so it must not outlive the request; null means absent, which
 * differs from empty.
 */
#include "server/http_message.h"

namespace velmora::server {
namespace {

const std::string* Find(const std::map<std::string, std::string>& values, std::string_view name) {
    const auto found = values.find(std::string(name));
    return found == values.end() ? nullptr : &found->second;
}

}  // namespace

const std::string* Request::Header(std::string_view lowerCaseName) const {
    return Find(headers, lowerCaseName);
}

const std::string* Request::Query(std::string_view name) const {
    return Find(query, name);
}

Response Response::Json(std::string body, int status) {
    Response response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

}  // namespace velmora::server
