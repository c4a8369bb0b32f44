#include "platform/services/google_sign_in.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>

#include "platform/services/http_engine.h"
#include "platform/system/deep_links.h"
#include "platform/system/desktop.h"
#include "platform/system/log.h"
#include "platform/text/encodings.h"

namespace velmora::services {
namespace {

constexpr double kRequestTimeoutSeconds = 20;
constexpr std::size_t kSecretBytes = 32;
constexpr std::string_view kRedirectPath = ":/oauth2redirect";

std::map<std::string, std::string> QueryOf(std::string_view url) {
    std::map<std::string, std::string> values;
    const std::size_t question = url.find('?');
    if (question == std::string_view::npos) return values;
    std::string_view query = url.substr(question + 1);
    if (const std::size_t fragment = query.find('#'); fragment != std::string_view::npos) {
        query = query.substr(0, fragment);
    }
    while (!query.empty()) {
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos) {
            values.emplace(text::UrlUnescape(pair.substr(0, equals)), text::UrlUnescape(pair.substr(equals + 1)));
        }
        query = end < query.size() ? query.substr(end + 1) : std::string_view();
    }
    return values;
}

std::string TextMember(const nlohmann::json& json, const char* name) {
    const auto member = json.find(name);
    return member != json.end() && member->is_string() ? member->get<std::string>() : std::string();
}

// The claims of an ID token, read for the game's own use: its signature is the server's to check.
nlohmann::json ClaimsOf(const std::string& idToken) {
    const std::size_t first = idToken.find('.');
    const std::size_t second = idToken.find('.', first + 1);
    if (first == std::string::npos || second == std::string::npos) return {};
    const auto payload = text::FromBase64Url(std::string_view(idToken).substr(first + 1, second - first - 1));
    if (!payload) return {};
    auto claims = nlohmann::json::parse(*payload, nullptr, false);
    return claims.is_object() ? claims : nlohmann::json();
}

void Ask(HttpRequest request, std::function<void(const HttpResponse&)> then) {
    request.timeoutSeconds = kRequestTimeoutSeconds;
    http_engine::Ask(std::move(request), std::move(then));
}

}  // namespace

// One sign-in: its secrets, the issuer's token page once known, and the task that the caller waits for.
struct GoogleSignIn::Flow {
    Task<GoogleUser> task;
    std::string verifier = text::Base64Url(text::SecureRandomBytes(kSecretBytes));
    std::string state = text::Base64Url(text::SecureRandomBytes(kSecretBytes));
    std::string nonce = text::Base64Url(text::SecureRandomBytes(kSecretBytes));
    std::string tokenEndpoint;
    bool isExchanging = false;
};

struct GoogleSignIn::Listening {
    Subscription links;
};

GoogleSignIn& GoogleSignIn::Default() {
    static GoogleSignIn signIn;
    return signIn;
}

GoogleSignIn::GoogleSignIn() : _listening(std::make_unique<Listening>()) {
    _listening->links = deep_links::Activated().Subscribe([this](const std::string& url) { OnLink(url); });
}

GoogleSignIn::~GoogleSignIn() = default;

void GoogleSignIn::Configure(GoogleSignInConfiguration configuration) {
    if (!_configuration) _configuration = std::move(configuration);
}

std::string GoogleSignIn::RedirectAddress() const {
    return _configuration ? _configuration->redirectScheme + std::string(kRedirectPath) : std::string();
}

bool GoogleSignIn::IsPending() const {
    return _flow && !_flow->task.IsCompleted();
}

bool GoogleSignIn::IsAwaitingReturn() const {
    return IsPending() && !_flow->isExchanging;
}

void GoogleSignIn::Cancel() {
    if (!_flow) return;
    _flow->task.Fail({"the Google sign-in was cancelled"});
    _flow.reset();
}

Task<GoogleUser> GoogleSignIn::SignIn() {
    Cancel();
    auto flow = std::make_shared<Flow>();
    const Task<GoogleUser> task = flow->task;
    if (!_configuration) {
        task.Fail({"Google sign-in is not configured"});
        return task;
    }
    _flow = flow;
    const GoogleSignInConfiguration configuration = *_configuration;
    const std::string redirect = RedirectAddress();
    Ask({.url = configuration.issuer + "/.well-known/openid-configuration"},
        [this, flow, configuration, redirect](const HttpResponse& answer) {
            if (_flow != flow) return;
            const auto discovery = nlohmann::json::parse(answer.body, nullptr, false);
            const std::string authorize = discovery.is_object() ? TextMember(discovery, "authorization_endpoint") : "";
            flow->tokenEndpoint = discovery.is_object() ? TextMember(discovery, "token_endpoint") : "";
            if (answer.result != HttpResult::kSuccess || authorize.empty() || flow->tokenEndpoint.empty()) {
                log::Warning("Google sign-in: the issuer's discovery document cannot be read ({})", answer.status);
                flow->task.Fail({"the issuer cannot be reached"});
                _flow.reset();
                return;
            }
            std::string query;
            text::AppendFormField(query, "response_type", "code");
            text::AppendFormField(query, "client_id", configuration.webClientId);
            text::AppendFormField(query, "redirect_uri", redirect);
            text::AppendFormField(query, "scope", configuration.requestEmail ? "openid email" : "openid");
            text::AppendFormField(query, "state", flow->state);
            text::AppendFormField(query, "code_challenge", text::Base64Url(text::Sha256(flow->verifier)));
            text::AppendFormField(query, "code_challenge_method", "S256");
            text::AppendFormField(query, "nonce", flow->nonce);
            desktop::OpenAddress(authorize + (authorize.find('?') == std::string::npos ? "?" : "&") + query);
        });
    return task;
}

void GoogleSignIn::OnLink(const std::string& url) {
    if (!_flow || !_configuration || !url.starts_with(RedirectAddress())) return;
    const std::string_view rest = std::string_view(url).substr(RedirectAddress().size());
    if (!rest.empty() && rest.front() != '?') return;
    auto query = QueryOf(url);
    // A return from an older sign-in, or one that nobody started here, is not this one's answer.
    if (query["state"] != _flow->state || _flow->isExchanging) {
        log::Warning("Google sign-in: a return that belongs to no sign-in under way was ignored");
        return;
    }
    if (query["code"].empty()) {
        log::Info("Google sign-in: the issuer answered with no code: cancelled");
        Cancel();
        return;
    }
    Exchange(query["code"]);
}

void GoogleSignIn::Exchange(const std::string& code) {
    const std::shared_ptr<Flow> flow = _flow;
    flow->isExchanging = true;
    std::string form;
    text::AppendFormField(form, "grant_type", "authorization_code");
    text::AppendFormField(form, "code", code);
    text::AppendFormField(form, "redirect_uri", RedirectAddress());
    text::AppendFormField(form, "client_id", _configuration->webClientId);
    text::AppendFormField(form, "code_verifier", flow->verifier);
    HttpRequest request{.method = "POST", .url = flow->tokenEndpoint, .body = std::move(form)};
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    Ask(std::move(request), [this, flow, code](const HttpResponse& answer) {
        if (_flow != flow) return;
        const auto tokens = nlohmann::json::parse(answer.body, nullptr, false);
        const std::string idToken = tokens.is_object() ? TextMember(tokens, "id_token") : "";
        const nlohmann::json claims = ClaimsOf(idToken);
        if (answer.result == HttpResult::kSuccess && !idToken.empty() &&
            (!claims.is_object() || TextMember(claims, "nonce") != flow->nonce)) {
            // A token that was not issued for this sign-in, however well signed, is not taken.
            log::Warning("Google sign-in: the ID token belongs to another sign-in");
            flow->task.Fail({"the ID token belongs to another sign-in"});
        } else if (answer.result != HttpResult::kSuccess || idToken.empty()) {
            log::Warning("Google sign-in: the code was not exchanged (status {})", answer.status);
            flow->task.Fail({"the code was not exchanged"});
        } else {
            flow->task.Succeed({.idToken = idToken, .email = TextMember(claims, "email"), .authCode = code});
        }
        _flow.reset();
    });
}

}  // namespace velmora::services
