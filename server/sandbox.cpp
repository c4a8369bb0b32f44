/*
 * Sends requests under /sandbox/ to the payment, VK and Google handlers, keeps the key that signs
 * ID tokens, and builds the HTML for the sign-in and refusal pages. A path outside /sandbox/ gives
 * nothing, so the caller can go on looking, while an unmatched one inside it throws. Signing and
 * the published key list both go through Key, so they use the same key and id.
 */
#include "server/sandbox.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/text/encodings.h"
#include "server/api_error.h"
#include "server/signed_tokens.h"
#include "server/web_pages.h"

namespace velmora::server {
namespace {

constexpr std::string_view kVkPrefix = "/sandbox/vk/";
constexpr std::string_view kGooglePrefix = "/sandbox/google/";
constexpr std::string_view kPaymentPrefix = "/sandbox/yookassa/";
// Long enough that two starts with different keys never share one.
constexpr std::size_t kKeyIdLength = 16;

RsaKeyPair KeyFrom(const std::string& privatePem) {
    if (privatePem.empty()) return NewRsaKeyPair();
    return RsaKeyPairFromPem(privatePem);
}

}  // namespace

// _settings is declared before _payments and so is built first; PaymentAddress and the shop's
// settings are read from it here. Swapping the two members in the class would read settings that
// do not exist yet.
Sandbox::Sandbox(SandboxSettings settings, const ServerClock& clock, SqlStore& sql)
    : _settings(std::move(settings)),
      _clock(clock),
      _payments(
          {.address = PaymentAddress(), .shopId = _settings.paymentShopId, .secretKey = _settings.paymentSecretKey},
          sql, clock) {
    // A key that was given is read now, so that a bad one stops the start.
    if (!_settings.signingKeyPem.empty()) Key();
}

const Sandbox::SigningKey& Sandbox::Key() const {
    // Callers that arrive together wait until the key is complete. If KeyFrom throws, the flag
    // stays unset and the next call tries again. After success _key does not change, so the
    // reference can be read without a lock.
    std::call_once(_keyMade, [this] {
        _key.pair = KeyFrom(_settings.signingKeyPem);
        // The id comes from the modulus, so the same PEM gives the same id after a restart. Its 16
        // hex digits are the first 8 bytes of the digest.
        _key.id = text::Hex(text::Sha256(_key.pair.modulus)).substr(0, kKeyIdLength);
    });
    return _key;
}

std::optional<Response> Sandbox::Handle(const Request& request) {
    const std::string_view path = request.path;
    const bool isPost = request.method == "POST";
    const bool isRead = request.method == "GET" || request.method == "HEAD";
    if (path.starts_with(kPaymentPrefix)) return _payments.Handle(request, path.substr(kPaymentPrefix.size()));
    if (path.starts_with(kVkPrefix)) {
        const auto route = path.substr(kVkPrefix.size());
        if (route == "authorize" && (isRead || isPost)) return VkAuthorize(request);
        if (route == "oauth2/auth" && isPost) return VkToken(request);
    } else if (path == "/sandbox/google/.well-known/openid-configuration" && isRead) {
        return GoogleDiscovery();
    } else if (path.starts_with(kGooglePrefix)) {
        const auto route = path.substr(kGooglePrefix.size());
        if (route == "jwks" && isRead) return GoogleKeys();
        if (route == "authorize" && (isRead || isPost)) return GoogleAuthorize(request);
        if (route == "token" && isPost) return GoogleToken(request);
    }
    // A known route with the wrong method also gets this far: a GET of "/sandbox/vk/oauth2/auth"
    // ends as not found.
    if (!path.starts_with("/sandbox/")) return std::nullopt;
    throw ApiError::NotFound("no such route in the sandbox");
}

std::string Sandbox::SignedIdToken(nlohmann::json claims) const {
    const auto& key = Key();
    // The "kid" names the key in the published list that checks this signature.
    return SignRs256({{"alg", "RS256"}, {"typ", "JWT"}, {"kid", key.id}}, claims, key.pair.privatePem);
}

Response SandboxSignInPage(const SandboxSignIn& page) {
    std::string hidden;
    for (const auto& [name, value] : page.hidden) {
        // These values come from the authorize request, so they are escaped; a quote in one would
        // otherwise end the attribute.
        hidden +=
            fmt::format("<input type=\"hidden\" name=\"{}\" value=\"{}\">\n", HtmlEscape(name), HtmlEscape(value));
    }
    const std::string service = HtmlEscape(page.service);
    // `hidden` goes in as it is, since its parts are escaped already. The form names no action, so
    // the browser posts back to the page's own address, and the second button adds decision=deny.
    return HtmlPage(
        {.title = page.service + " — песочница",
         .body = fmt::format(
             "<h1>{0}: песочница</h1>\n<p>Это песочница {0} на этом сервере Velmora, для разработки и тестов. "
             "Пароль не нужен: войдёт тот, кто указан ниже.</p>\n<form method=\"post\">\n{1}<label for=\"{2}\">{3}"
             "</label>\n<input id=\"{2}\" name=\"{2}\" type=\"{4}\" value=\"{5}\" required>\n<button "
             "type=\"submit\">Войти</button>\n<button type=\"submit\" class=\"quiet\" name=\"decision\" "
             "value=\"deny\">Отмена</button>\n</form>",
             service, hidden, HtmlEscape(page.field), HtmlEscape(page.label), HtmlEscape(page.inputType),
             HtmlEscape(page.value))});
}

Response SandboxRefusal(const std::string& service, const std::string& why) {
    // The reason is given without a full stop, which the page adds.
    return HtmlPage({.title = service + " — песочница",
                     .body = fmt::format("<h1>{}: песочница</h1>\n<p class=\"error\">Запрос входа отклонён: {}.</p>",
                                         HtmlEscape(service), HtmlEscape(why))},
                    400);
}

}  // namespace velmora::server
