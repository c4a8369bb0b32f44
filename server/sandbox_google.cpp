// The sandbox's Google: an OpenID Connect issuer with discovery, keys, an authorize page and a token endpoint,
// whose ID tokens the server checks as it checks Google's.

#include <nlohmann/json.hpp>

#include "platform/text/encodings.h"
#include "platform/text/strings.h"
#include "server/credential_rules.h"
#include "server/json_text.h"
#include "server/sandbox.h"
#include "server/secrets.h"
#include "server/server_clock.h"
#include "server/web_pages.h"

namespace velmora::server {
namespace {

constexpr std::string_view kService = "Google";
constexpr std::string_view kDefaultEmail = "player@sandbox.velmora.local";
constexpr int kTokenSeconds = 3600;
// This counts the leading "1" that SubjectOf puts in front.
constexpr std::size_t kSubjectDigits = 21;

// The sign-in page repeats these as hidden inputs, so that the POST brings back what the GET was
// asked and passes the same checks again.
const char* const kAuthorizeFields[] = {"response_type", "client_id",      "redirect_uri",          "scope",
                                        "state",         "code_challenge", "code_challenge_method", "nonce"};

// Whole words are compared: "email openid" passes and "openid2" does not.
bool HoldsOpenId(const std::string& scope) {
    for (const auto& part : text::Split(scope, ' ')) {
        if (part == "openid") return true;
    }
    return false;
}

// Digits, as Google's subjects are, and the same for the same address.
std::string SubjectOf(const std::string& email) {
    const std::string digest = text::Sha256(text::Lower(email));
    std::string subject = "1";
    for (std::size_t i = 0; subject.size() < kSubjectDigits; ++i) {
        // Each of the first 20 digest bytes gives one digit: 199 gives 9. The cast to unsigned
        // matters because a plain char may be negative, and so would be its remainder. The digest
        // has 32 bytes, which limits kSubjectDigits to 33.
        subject += static_cast<char>('0' + static_cast<unsigned char>(digest[i]) % 10);
    }
    return subject;
}

Response OAuthError(const std::string& error) {
    return Response::Json(JsonText({{"error", error}}), 400);
}

}  // namespace

Response Sandbox::GoogleDiscovery() const {
    // The "iss" claim in GoogleToken comes from the same call; a client compares the two, so they
    // must stay identical.
    const std::string issuer = GoogleIssuer();
    const nlohmann::json document = {
        {"issuer", issuer},
        {"authorization_endpoint", issuer + "/authorize"},
        {"token_endpoint", issuer + "/token"},
        {"jwks_uri", issuer + "/jwks"},
        {"response_types_supported", {"code"}},
        {"subject_types_supported", {"public"}},
        {"id_token_signing_alg_values_supported", {"RS256"}},
        {"scopes_supported", {"openid", "email", "profile"}},
        {"grant_types_supported", {"authorization_code"}},
        {"code_challenge_methods_supported", {"S256"}},
        {"token_endpoint_auth_methods_supported", {"none"}},
        {"claims_supported", {"iss", "aud", "sub", "email", "email_verified", "iat", "exp", "nonce"}}};
    return Response::Json(JsonText(document));
}

Response Sandbox::GoogleKeys() const {
    const auto& signing = Key();
    // The numbers are published as URL-safe Base64 of their big-endian bytes; the common exponent
    // 65537 becomes "AQAB".
    const nlohmann::json key = {{"kty", "RSA"},
                                {"use", "sig"},
                                {"alg", "RS256"},
                                {"kid", signing.id},
                                {"n", text::Base64Url(signing.pair.modulus)},
                                {"e", text::Base64Url(signing.pair.exponent)}};
    return Response::Json(JsonText({{"keys", {key}}}));
}

Response Sandbox::GoogleAuthorize(const Request& request) {
    // For a GET the form is empty, so the values can come only from the request itself.
    const auto form = ParseForm(request.method == "POST" ? request.body : std::string());
    const auto value = [&](const char* name) { return FormValue(form, request, name); };
    const std::string service(kService);
    // The checks from here to the challenge run for the GET and again for the POST, whose fields
    // come back from the browser. A failure shows a page and does not redirect, as the client and
    // the redirect address may be the very things that are wrong.
    if (value("response_type") != "code") return SandboxRefusal(service, "response_type должен быть code");
    if (value("client_id") != _settings.googleClientId) return SandboxRefusal(service, "неизвестный client_id");
    const std::string redirect = value("redirect_uri");
    if (redirect.empty()) return SandboxRefusal(service, "нет redirect_uri");
    if (!HoldsOpenId(value("scope"))) return SandboxRefusal(service, "scope должен содержать openid");
    if (value("code_challenge_method") != "S256" || value("code_challenge").empty()) {
        return SandboxRefusal(service, "нужен code_challenge с методом S256");
    }

    // A read stops at the page; a code is issued only after the POST.
    if (request.method != "POST") {
        SandboxSignIn page{.service = service,
                           .label = "Адрес Google",
                           .field = "email",
                           .value = std::string(kDefaultEmail),
                           .inputType = "email"};
        for (const char* name : kAuthorizeFields) page.hidden.emplace_back(name, value(name));
        return SandboxSignInPage(page);
    }
    const std::string state = value("state");
    std::vector<std::pair<std::string, std::string>> answer;
    if (value("decision") == "deny") {
        answer.emplace_back("error", "access_denied");
    } else {
        const std::string email = text::Trim(value("email"));
        if (!IsEmailAddress(email)) return SandboxRefusal(service, "нужен адрес электронной почты");
        // The grant holds what GoogleToken later compares (client, redirect address, challenge)
        // and what it puts into its answer (user, scope, nonce).
        answer.emplace_back("code", _googleCodes.Issue({.clientId = value("client_id"),
                                                        .redirectUri = redirect,
                                                        .challenge = value("code_challenge"),
                                                        .user = email,
                                                        .state = state,
                                                        .scope = value("scope"),
                                                        .nonce = value("nonce"),
                                                        .expiresMs = _clock.NowMs() + kSandboxCodeLifetimeMs}));
    }
    // The state goes back with a denial as well as with a code, so the client can match either to
    // its own request. It is left out when none was sent.
    if (!state.empty()) answer.emplace_back("state", state);
    return Redirect(WithQuery(redirect, answer));
}

Response Sandbox::GoogleToken(const Request& request) {
    const auto form = ParseForm(request.body);
    const auto field = [&form](const char* name) {
        const auto found = form.find(name);
        // A missing field reads as empty and then fails the comparison it is used in; an empty
        // verifier is refused by IsS256VerifierOf.
        return found == form.end() ? std::string() : found->second;
    };
    if (field("grant_type") != "authorization_code") return OAuthError("unsupported_grant_type");
    // The code is taken before the other fields are compared, so an exchange with a wrong verifier
    // or redirect address uses it up and the sign-in has to start again.
    const auto grant = _googleCodes.Take(field("code"));
    // The grant is tested for presence first, since the other conditions read it. A code issued at
    // 0 ms works up to 599,999 and is refused at 600,000. All these failures give the same error,
    // which does not tell the client which check failed.
    if (!grant || grant->expiresMs <= _clock.NowMs() || field("client_id") != grant->clientId ||
        field("redirect_uri") != grant->redirectUri || !IsS256VerifierOf(field("code_verifier"), grant->challenge)) {
        return OAuthError("invalid_grant");
    }

    // Token times are in seconds while the clock counts milliseconds: 1,700,000,123,456 becomes an
    // "iat" of 1,700,000,123 and an "exp" of 1,700,003,723.
    const std::int64_t now = _clock.NowMs() / 1000;
    nlohmann::json claims = {{"iss", GoogleIssuer()},         {"aud", grant->clientId},
                             {"sub", SubjectOf(grant->user)}, {"email", text::Lower(grant->user)},
                             {"email_verified", true},        {"iat", now},
                             {"exp", now + kTokenSeconds}};
    // The nonce ties the ID token to the authorize request that asked for it; without one the
    // claim is absent, not empty.
    if (!grant->nonce.empty()) claims["nonce"] = grant->nonce;
    // The access token is a fresh value that this method does not record; the user's identity
    // travels in the ID token.
    const nlohmann::json answer = {{"access_token", NewToken()},
                                   {"id_token", SignedIdToken(std::move(claims))},
                                   {"token_type", "Bearer"},
                                   {"expires_in", kTokenSeconds},
                                   {"scope", grant->scope}};
    return Response::Json(JsonText(answer));
}

}  // namespace velmora::server
