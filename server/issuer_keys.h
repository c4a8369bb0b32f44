// The signing keys that an OpenID Connect issuer publishes, found through its discovery document and kept by key
// id. The fetch holds no lock, so the server may be its own issuer.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace velmora::server {

class IssuerKeys {
public:
    explicit IssuerKeys(std::string issuer) : _issuer(std::move(issuer)) {}

    // The public key in PEM. An unknown id fetches the keys again, but not within a minute of the last fetch, so
    // that made-up ids cannot make the server hammer the issuer.
    std::optional<std::string> PublicPem(const std::string& keyId);

private:
    // Throws std::runtime_error when the issuer cannot be read.
    std::map<std::string, std::string> Fetch() const;

    const std::string _issuer;
    std::mutex _mutex;
    // Callers that find a fetch under way wait for it rather than start another.
    std::condition_variable _fetched;
    bool _isFetching = false;
    std::map<std::string, std::string> _keys;
    std::optional<std::chrono::steady_clock::time_point> _fetchedAt;
};

}  // namespace velmora::server
