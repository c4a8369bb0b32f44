// The HTTP front: libmicrohttpd with a pool of epoll threads. Each request's body is gathered up to a limit and
// handed with the request to one handler; a deferred answer parks its connection, so that a long wait holds no
// thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "server/http_message.h"
#include "server/listen_address.h"

namespace velmora::server {

class HttpServer {
public:
    using Handler = std::function<Answer(Request&)>;

    struct Limits {
        std::size_t threads = 8;
        std::size_t bodyBytes = 1 << 20;
        std::size_t connections = 1000;
        // So that one address cannot take every connection, however it holds them.
        std::size_t connectionsPerAddress = 256;
    };

    // Accepts connections once constructed; throws std::runtime_error when the address cannot be bound.
    HttpServer(const ListenAddress& address, Limits limits, Handler handler);
    // Answers the parked connections first, then stops.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::uint16_t Port() const;

private:
    class Front;
    std::unique_ptr<Front> _front;
};

}  // namespace velmora::server
