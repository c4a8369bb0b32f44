/*
 * Splits a listen address into host and port and fills the socket structure that matches the
 * host's form, bracketed for IPv6 and bare for IPv4. The loopback test reads that same structure,
 * not the text.
 */
#include "server/listen_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

#include "platform/text/numbers.h"

namespace velmora::server {

bool ListenAddress::IsLoopback() const {
    if (socket.ss_family == AF_INET) {
        const auto& address = reinterpret_cast<const sockaddr_in&>(socket);
        return (ntohl(address.sin_addr.s_addr) >> 24) == 127;
    }
    const auto& address = reinterpret_cast<const sockaddr_in6&>(socket).sin6_addr;
    if (IN6_IS_ADDR_LOOPBACK(&address)) return true;
    return IN6_IS_ADDR_V4MAPPED(&address) && address.s6_addr[12] == 127;
}

std::optional<ListenAddress> ParseListenAddress(std::string_view text) {
    // The last colon, since an IPv6 host has its own: "[::1]:8640" gives "[::1]" and "8640".
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string host(text.substr(0, colon));
    const auto port = text::ToUInt32(text.substr(colon + 1));
    // Digits only and at most 65535, so the cast below loses nothing.
    if (!port || *port > 65535 || text.substr(colon + 1).find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }

    ListenAddress address;
    address.port = static_cast<std::uint16_t>(*port);
    address.host = host;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        auto& socket = reinterpret_cast<sockaddr_in6&>(address.socket);
        socket.sin6_family = AF_INET6;
        socket.sin6_port = htons(address.port);
        if (inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &socket.sin6_addr) != 1) return std::nullopt;
        return address;
    }
    auto& socket = reinterpret_cast<sockaddr_in&>(address.socket);
    socket.sin_family = AF_INET;
    socket.sin_port = htons(address.port);
    if (inet_pton(AF_INET, host.c_str(), &socket.sin_addr) != 1) return std::nullopt;
    return address;
}

}  // namespace velmora::server
