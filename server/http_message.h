// What the HTTP front hands to the routes and takes back: a request with its whole body, and an answer that is
// either ready or deferred until something wakes it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "server/unique_fd.h"

namespace velmora::server {

inline constexpr std::string_view kJsonContentType = "application/json; charset=utf-8";

struct Request {
    std::string method;
    // As it was sent, still URL-encoded, without the query.
    std::string path;
    // Decoded values of the query.
    std::map<std::string, std::string> query;
    // Names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
    // The body passed the limit; what came of it was dropped.
    bool isBodyTooLarge = false;

    const std::string* Header(std::string_view lowerCaseName) const;
    const std::string* Query(std::string_view name) const;
};

// A file sent from its descriptor, so that it is never held in memory whole.
struct FileBody {
    UniqueFd fd;
    std::uint64_t size = 0;
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType{kJsonContentType};
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<FileBody> file;

    static Response Json(std::string body, int status = 200);
};

// Wakes a deferred answer. Safe from any thread, any number of times, even before the connection is parked.
class Waker {
public:
    virtual ~Waker() = default;
    virtual void Wake() = 0;
};

// An answer that waits without holding a thread: Begin hands over the waker, and once it is woken the front calls
// Finish on one of its threads for the response.
class DeferredAnswer {
public:
    virtual ~DeferredAnswer() = default;
    virtual void Begin(std::shared_ptr<Waker> waker) = 0;
    virtual Response Finish() = 0;
};

using Answer = std::variant<Response, std::unique_ptr<DeferredAnswer>>;

}  // namespace velmora::server
