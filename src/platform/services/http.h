// HTTP requests, run on a thread of their own; the game polls them once a frame and never waits.
//
// TLS is always verified, and plain HTTP is refused except to this machine (loopback addresses), so a build that
// points at a real server cannot talk to it in the clear.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velmora::services {

enum class HttpResult {
    kInProgress,
    kSuccess,          // an answer with a status below 400
    kConnectionError,  // no answer: refused, unreachable, timed out, aborted, or the network is off
    kProtocolError,    // an answer with a status of 400 or more
    kDataProcessingError,
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Seconds for the whole request; 0: no limit.
    double timeoutSeconds = 0;
};

struct HttpResponse {
    HttpResult result = HttpResult::kInProgress;
    long status = 0;
    std::string body;
    std::string error;
    std::vector<std::pair<std::string, std::string>> headers;

    std::string Header(std::string_view name) const;
};

// A request in flight. Belongs to the main thread; dropping it aborts the request.
class HttpCall {
public:
    virtual ~HttpCall() = default;
    virtual bool IsDone() const = 0;
    virtual const HttpResponse& Response() const = 0;
    // Bytes of the body received so far, and the share of the announced length (0 when unknown).
    virtual std::uint64_t DownloadedBytes() const = 0;
    virtual float DownloadProgress() const = 0;
    virtual void Abort() = 0;
};

std::shared_ptr<HttpCall> Send(HttpRequest request);

// The whole network on or off, as the driver's "offline" and "online" do: while off, every request fails at once
// with a connection error.
void SetNetworkEnabled(bool enabled);
bool IsNetworkEnabled();

// A header added to every request to the game's own server; the driver sends its virtual clock this way.
void SetServerHeader(std::string name, std::string value);

}  // namespace velmora::services
