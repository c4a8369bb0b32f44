#include "raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace velmora::server::testing_support {
namespace {

sockaddr_in Address(const std::string& host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    return address;
}

}  // namespace

RawConnection::RawConnection(const std::string& baseUrl, const std::string& from) {
    const auto hostAt = baseUrl.find("://") + 3;
    const auto colon = baseUrl.rfind(':');
    const std::string host = baseUrl.substr(hostAt, colon - hostAt);
    const int port = std::stoi(baseUrl.substr(colon + 1));
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_fd < 0) return;
    bool isReady = true;
    if (!from.empty()) {
        const auto local = Address(from, 0);
        isReady = ::bind(_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
    }
    const auto remote = Address(host, port);
    if (!isReady || ::connect(_fd, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(_fd);
        _fd = -1;
    }
}

RawConnection::~RawConnection() {
    if (_fd >= 0) ::close(_fd);
}

bool RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto sent = ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::string RawConnection::Receive(std::chrono::milliseconds timeout) {
    std::string text;
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return text;
        pollfd wait{_fd, POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return text;
        char buffer[4096];
        const auto got = ::recv(_fd, buffer, sizeof buffer, 0);
        if (got <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.find("\r\n\r\n") != std::string::npos) return text;
    }
}

int StatusOf(const std::string& text) {
    if (!text.starts_with("HTTP/1.") || text.size() < 12) return 0;
    return std::atoi(text.substr(9, 3).c_str());
}

}  // namespace velmora::server::testing_support
