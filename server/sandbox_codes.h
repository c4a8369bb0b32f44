// The authorization codes that the sandbox's sign-in pages hand out: each bound to what its authorize request
// named, good for ten minutes on the server's clock, and used up by the first exchange that presents it.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace velmora::server {

struct SandboxGrant {
    std::string clientId;
    std::string redirectUri;
    // The S256 challenge of the verifier that the exchange must bring.
    std::string challenge;
    std::string user;
    std::string deviceId;
    std::string state;
    std::string scope;
    std::string nonce;
    std::int64_t expiresMs = 0;
};

inline constexpr std::int64_t kSandboxCodeLifetimeMs = 10 * 60 * 1000;

class SandboxCodes {
public:
    std::string Issue(SandboxGrant grant);
    // Removes the code whatever comes of the exchange; nothing when it was never issued or was taken already.
    std::optional<SandboxGrant> Take(const std::string& code);

private:
    std::mutex _mutex;
    std::map<std::string, SandboxGrant> _grants;
};

// RFC 7636: the URL-safe Base64 of the verifier's SHA-256, without padding.
bool IsS256VerifierOf(const std::string& verifier, const std::string& challenge);

}  // namespace velmora::server
