// The sandbox's VK ID: the authorize page, and the token endpoint, which answers its failures as VK ID does, with
// status 200 and an "error" member.

#include <nlohmann/json.hpp>

#include "platform/text/encodings.h"
#include "platform/text/numbers.h"
#include "server/json_text.h"
#include "server/sandbox.h"
#include "server/secrets.h"
#include "server/server_clock.h"
#include "server/web_pages.h"

namespace velmora::server {
namespace {

constexpr std::string_view kService = "VK ID";
constexpr std::string_view kDefaultUser = "100000001";
// Any eighteen-digit number is below 2^63, about 9.22e18, so an id that passes IsUserId fits a
// signed 64-bit integer. VkToken relies on this when it dereferences text::ToInt64 without testing
// it.
constexpr std::size_t kLongestUserId = 18;
constexpr int kTokenSeconds = 3600;
constexpr std::string_view kScope = "vkid.personal_info";

// The sign-in page carries these along as hidden fields, because its POST goes through the same
// checks as the GET and needs the values again.
const char* const kAuthorizeFields[] = {"state",     "response_type", "code_challenge", "code_challenge_method",
                                        "client_id", "redirect_uri",  "lang_id",        "scheme"};

// A leading zero is refused along with letters and signs, so "0" and "007" fail and each user has
// a single spelling.
bool IsUserId(const std::string& user) {
    return !user.empty() && user.size() <= kLongestUserId && user.front() != '0' &&
           user.find_first_not_of("0123456789") == std::string::npos;
}

Response VkError(const std::string& error, const std::string& description) {
    return Response::Json(JsonText({{"error", error}, {"error_description", description}}));
}

}  // namespace

// Serves both steps of the sign-in: a GET shows the page, and the page's POST brings the decision.
// Nothing is remembered between the two, so each request is checked from the start.
Response Sandbox::VkAuthorize(const Request& request) {
    const auto form = ParseForm(request.method == "POST" ? request.body : std::string());
    const auto value = [&](const char* name) { return FormValue(form, request, name); };
    const std::string service(kService);
    if (value("response_type") != "code") return SandboxRefusal(service, "response_type должен быть code");
    // VkToken can check a verifier only against an S256 challenge, so any other method is turned
    // away before a code is issued for it.
    if (value("code_challenge_method") != "S256" || value("code_challenge").empty()) {
        return SandboxRefusal(service, "нужен code_challenge с методом S256");
    }
    if (value("client_id") != _settings.vkClientId) return SandboxRefusal(service, "неизвестный client_id");
    const std::string redirect = value("redirect_uri");
    // The answers below send the browser to this address, so until it has passed, a mistake is
    // shown on a page instead of being reported to the client.
    if (!redirect.starts_with("http://") && !redirect.starts_with("https://")) {
        return SandboxRefusal(service, "redirect_uri должен быть адресом http или https");
    }

    if (request.method != "POST") {
        SandboxSignIn page{.service = service,
                           .label = "VK ID пользователя",
                           .field = "user_id",
                           .value = std::string(kDefaultUser),
                           .inputType = "text"};
        for (const char* name : kAuthorizeFields) page.hidden.emplace_back(name, value(name));
        return SandboxSignInPage(page);
    }
    const std::string state = value("state");
    // Looked at before the user id, so that refusing works whatever was typed there. The client
    // gets its state back and no code.
    if (value("decision") == "deny")
        return Redirect(WithQuery(redirect, {{"error", "access_denied"}, {"state", state}}));
    const std::string user = value("user_id");
    if (!IsUserId(user)) return SandboxRefusal(service, "VK ID пользователя должен быть числом");

    const std::string deviceId = text::NewGuid();
    // The token request does not repeat the user or the challenge, so the code carries all that
    // VkToken will compare or return.
    const std::string code = _vkCodes.Issue({.clientId = value("client_id"),
                                             .redirectUri = redirect,
                                             .challenge = value("code_challenge"),
                                             .user = user,
                                             .deviceId = deviceId,
                                             .state = state,
                                             .scope = std::string(kScope),
                                             .expiresMs = _clock.NowMs() + kSandboxCodeLifetimeMs});
    return Redirect(
        WithQuery(redirect, {{"code", code}, {"state", state}, {"device_id", deviceId}, {"type", "code_v2"}}));
}

// Exchanges a code for tokens. The grant type comes first, so a request with a wrong one never
// reaches the stored codes; the later checks compare the request with what VkAuthorize stored.
Response Sandbox::VkToken(const Request& request) {
    const auto form = ParseForm(request.body);
    // A missing field reads as empty, so leaving out redirect_uri is answered like sending a
    // different one.
    const auto field = [&form](const char* name) {
        const auto found = form.find(name);
        return found == form.end() ? std::string() : found->second;
    };
    if (field("grant_type") != "authorization_code") {
        return VkError("unsupported_grant_type", "grant_type must be authorization_code");
    }
    const auto grant = _vkCodes.Take(field("code"));
    // The end of the lifetime is exclusive: a code with expiresMs 5000 works at 4999 and is
    // refused at 5000.
    if (!grant || grant->expiresMs <= _clock.NowMs()) return VkError("invalid_grant", "the code is invalid or expired");
    if (field("client_id") != grant->clientId)
        return VkError("invalid_client", "the code was issued to another client");
    if (field("redirect_uri") != grant->redirectUri) {
        return VkError("invalid_grant", "redirect_uri differs from the authorize request");
    }
    // A client may leave device_id out, but one that is sent, even empty, has to match.
    if (form.contains("device_id") && field("device_id") != grant->deviceId) {
        return VkError("invalid_grant", "device_id differs from the one issued with the code");
    }
    // Shows that the caller is the one that began the sign-in: the SHA-256 of its verifier has to
    // give the challenge.
    if (!IsS256VerifierOf(field("code_verifier"), grant->challenge)) {
        return VkError("invalid_grant", "code_verifier does not match code_challenge");
    }

    // Token times are in whole seconds while the clock counts milliseconds: 1700000000500 gives
    // iat 1700000000 and exp 1700003600.
    const std::int64_t now = _clock.NowMs() / 1000;
    const std::string idToken = SignedIdToken({{"iss", VkAddress()},
                                               {"aud", grant->clientId},
                                               {"sub", grant->user},
                                               {"iat", now},
                                               {"exp", now + kTokenSeconds}});
    // The user id is a number here but a string in the ID token's "sub". The state is the one from
    // the authorize request.
    const nlohmann::json answer = {{"access_token", NewToken()},  {"refresh_token", NewToken()},
                                   {"id_token", idToken},         {"token_type", "Bearer"},
                                   {"expires_in", kTokenSeconds}, {"user_id", *text::ToInt64(grant->user)},
                                   {"state", grant->state},       {"scope", grant->scope}};
    return Response::Json(JsonText(answer));
}

}  // namespace velmora::server
