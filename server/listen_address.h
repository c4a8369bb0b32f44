// The address the server listens on, given as "127.0.0.1:8640" or "[::1]:8640"; port 0 picks a free one.
#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::server {

struct ListenAddress {
    sockaddr_storage socket{};
    // As written in a URL: "127.0.0.1" or "[::1]".
    std::string host;
    std::uint16_t port = 0;

    bool IsIpv6() const { return socket.ss_family == AF_INET6; }
    bool IsLoopback() const;
};

// Numeric addresses only, so that what is checked for loopback is what is bound.
std::optional<ListenAddress> ParseListenAddress(std::string_view text);

}  // namespace velmora::server
