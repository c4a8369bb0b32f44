// The sandbox's stand-ins for VK ID and Google sign-in and for the payment service under /sandbox/, over their real
// wire formats. A sign-in is a plain page that says what it is and signs in whoever its one field names, and a token
// endpoint that really checks the PKCE verifier, the redirect address and that each code is used once. Only a
// server on loopback serves them.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "server/http_message.h"
#include "server/rsa_keys.h"
#include "server/sandbox_codes.h"
#include "server/sandbox_payments.h"

namespace velmora::server {

class ServerClock;
class SqlStore;

struct SandboxSettings {
    // "http://127.0.0.1:PORT": where the server really listens.
    std::string address;
    std::string vkClientId;
    std::string googleClientId;
    // The key that signs the sandbox's ID tokens; a new one when empty.
    std::string signingKeyPem;
    // What the payment service's callers authenticate with.
    std::string paymentShopId;
    std::string paymentSecretKey;
};

class Sandbox {
public:
    // The payments are kept in `sql`.
    Sandbox(SandboxSettings settings, const ServerClock& clock, SqlStore& sql);

    // Nothing when the path is not under /sandbox/.
    std::optional<Response> Handle(const Request& request);

    std::string GoogleIssuer() const { return _settings.address + "/sandbox/google"; }
    std::string VkAddress() const { return _settings.address + "/sandbox/vk"; }
    std::string PaymentAddress() const { return _settings.address + "/sandbox/yookassa"; }

private:
    Response VkAuthorize(const Request& request);
    Response VkToken(const Request& request);
    Response GoogleDiscovery() const;
    Response GoogleKeys() const;
    Response GoogleAuthorize(const Request& request);
    Response GoogleToken(const Request& request);
    std::string SignedIdToken(nlohmann::json claims) const;

    struct SigningKey {
        RsaKeyPair pair;
        std::string id;
    };
    // Made when first needed, so that a start does not wait for a new RSA key.
    const SigningKey& Key() const;

    const SandboxSettings _settings;
    const ServerClock& _clock;
    mutable std::once_flag _keyMade;
    mutable SigningKey _key;
    SandboxCodes _vkCodes;
    SandboxCodes _googleCodes;
    SandboxPayments _payments;
};

// The page that stands in for a provider's sign-in: hidden fields that carry the authorize request, one field
// already filled, and "Войти".
struct SandboxSignIn {
    std::string service;
    std::vector<std::pair<std::string, std::string>> hidden;
    std::string label;
    std::string field;
    std::string value;
    std::string inputType;
};
Response SandboxSignInPage(const SandboxSignIn& page);
Response SandboxRefusal(const std::string& service, const std::string& why);

}  // namespace velmora::server
