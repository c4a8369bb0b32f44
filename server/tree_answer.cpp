/*
 * Builds a JSON response and adds the change number to its headers as decimal text.
 */
#include "server/tree_answer.h"

namespace velmora::server {

Response TreeAnswer(std::string body, std::int64_t change, int status) {
    auto response = Response::Json(std::move(body), status);
    response.headers.emplace_back(kChangeHeader, std::to_string(change));
    return response;
}

}  // namespace velmora::server
