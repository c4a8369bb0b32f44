// Running the server until SIGTERM or SIGINT.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace velmora::server {

struct ServeOptions {
    std::string listen = "127.0.0.1:8640";
    std::string database;
    std::string content;
    std::string loginStrategy = "google_apple_first";
    bool isSandbox = false;
    std::chrono::milliseconds waitTimeout{25'000};
};

// Prints "listening on http://HOST:PORT" once connections are accepted; the exit status.
int Serve(const ServeOptions& options);

}  // namespace velmora::server
