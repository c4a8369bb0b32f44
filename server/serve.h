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

    // Empty: the sandbox's own issuer under --sandbox.
    std::string googleIssuer;
    std::string googleClientId;
    std::string vkClientId;
    std::string vkLinkHost;
    std::string accountMailDomain;
    // What callers of the sandbox's payment service authenticate with; never logged.
    std::string paymentShopId;
    std::string paymentSecretKey;
    // Where mailed links point. Empty: the address the server listens on.
    std::string webAddress;
    // Empty: mail goes to the outbox.
    std::string smtpUrl;
    std::string smtpFrom;
    // Empty: "outbox" beside the database file.
    std::string outbox;
    // A PEM file with the RSA key that signs the sandbox's ID tokens; empty: a new key at each start.
    std::string sandboxKeyFile;
};

// Prints "listening on http://HOST:PORT" once connections are accepted; the exit status.
int Serve(const ServeOptions& options);

}  // namespace velmora::server
