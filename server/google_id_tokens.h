// Checks the ID tokens that the game brings from Google sign-in: signed with RS256 by a key that the configured
// issuer publishes, from that issuer, for the game's client id, and not expired on the server's clock.
#pragma once

#include <string>
#include <string_view>

#include "server/issuer_keys.h"

namespace velmora::server {

class ServerClock;

struct IdTokenSubject {
    std::string subject;
    // Empty when the token carries none.
    std::string email;
};

class GoogleIdTokens {
public:
    GoogleIdTokens(std::string issuer, std::string clientId, const ServerClock& clock)
        : _issuer(issuer), _clientId(std::move(clientId)), _clock(clock), _keys(std::move(issuer)) {}

    // Throws ApiError (InvalidToken) for any token that is not all of the above.
    IdTokenSubject Verify(std::string_view idToken);

    const std::string& Issuer() const { return _issuer; }

private:
    const std::string _issuer;
    const std::string _clientId;
    const ServerClock& _clock;
    IssuerKeys _keys;
};

}  // namespace velmora::server
