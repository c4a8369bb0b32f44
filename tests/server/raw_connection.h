// A bare TCP connection to the server under test, for what a well-behaved HTTP client never does: bodies that lie
// about their length, bytes that trickle in, connections that are opened and left.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace velmora::server::testing_support {

class RawConnection {
public:
    // Connects to the server at "http://HOST:PORT", from the loopback address `from` when one is given.
    explicit RawConnection(const std::string& baseUrl, const std::string& from = "");
    ~RawConnection();
    RawConnection(RawConnection&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    RawConnection& operator=(RawConnection&&) = delete;

    bool IsConnected() const { return _fd >= 0; }
    // False once the server has closed the connection or the bytes could not all be sent.
    bool Send(std::string_view bytes);
    // What the server sends until the head of its answer has come, it closes the connection, or `timeout` passes.
    std::string Receive(std::chrono::milliseconds timeout);

private:
    int _fd = -1;
};

// The status of the first answer in `text`, such as 400; 0 when there is none.
int StatusOf(const std::string& text);

}  // namespace velmora::server::testing_support
