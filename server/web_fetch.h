// GET requests that the server makes itself, to an ID token issuer.
#pragma once

#include <string>
#include <string_view>

namespace velmora::server {

struct Fetched {
    long status = 0;
    std::string body;
};

// Whether the host of the address is this machine.
bool IsLoopbackUrl(std::string_view url);

// HTTPS with the certificate checked, or plain HTTP to loopback; no redirects, ten seconds at most.
bool IsFetchableAddress(std::string_view url);

// Throws std::runtime_error when the address is not fetchable or nothing came back.
Fetched FetchUrl(const std::string& url);

}  // namespace velmora::server
