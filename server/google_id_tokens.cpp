/*
 * Turns an ID token into its subject and e-mail, or throws. The order matters: the header picks
 * the issuer's key, the key confirms the signature, and the claims are read only after that.
 */
#include "server/google_id_tokens.h"

#include <spdlog/spdlog.h>

#include "server/api_error.h"
#include "server/id_token_rules.h"
#include "server/server_clock.h"
#include "server/signed_tokens.h"

namespace velmora::server {
namespace {

// Being noreturn, it lets Verify use the token and the key right after testing them.
[[noreturn]] void Refuse(const std::string& why) {
    throw ApiError(ErrorCode::kInvalidToken, "the ID token is refused: " + why);
}

}  // namespace

IdTokenSubject GoogleIdTokens::Verify(std::string_view idToken) {
    const auto token = ParseCompactToken(idToken);
    if (!token) Refuse("it is not a signed token");
    if (const auto fault = IdTokenHeaderFault(token->header)) Refuse(*fault);
    // IdTokenHeaderFault has made sure that "kid" is a string with something in it.
    const auto pem = _keys.PublicPem(token->header["kid"].get<std::string>());
    if (!pem) Refuse("the issuer has no key with its id");
    if (!IsRs256SignedBy(*token, *pem)) Refuse("the signature does not match");
    if (const auto fault = IdTokenClaimsFault(token->claims, _issuer, _clientId, _clock.NowMs())) Refuse(*fault);

    IdTokenSubject subject{token->claims["sub"].get<std::string>(), {}};
    // The e-mail is optional: one that is missing or not a string leaves the field empty and
    // refuses nothing.
    if (const auto email = token->claims.find("email"); email != token->claims.end() && email->is_string()) {
        subject.email = email->get<std::string>();
    }
    return subject;
}

}  // namespace velmora::server
