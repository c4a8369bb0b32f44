// VK ID sign-in: the authorize page opens in the system browser, the game's return page hands the code back through
// a deep link, and the code is exchanged for the VK user id, which keys the player's VK-derived account.
#include "account/auth.h"
#include "account/await_task.h"
#include "account/derived_credentials.h"
#include "core/game_services.h"
#include "platform/services/authentication.h"
#include "platform/services/http.h"
#include "platform/system/desktop.h"
#include "platform/system/log.h"
#include "platform/text/encodings.h"

namespace velmora {
namespace {

constexpr std::string_view kUserAgent =
    "Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Mobile "
    "Safari/537.36";

using account::IAwait;

}  // namespace

void Auth::StartVKAuth(bool isLink) {
    _isVKLink = isLink;
    _codeVerifier = GenerateVerifier();
    const std::string challenge = GenerateChallenge(_codeVerifier);
    _savedState = GenerateState();
    const BuildSettings& settings = Services().settings;
    desktop::OpenAddress(AuthorizeAddress(settings.vkIdAddress, _vkClientId, *_savedState, challenge,
                                          RedirectAddress(settings.webPagesAddress)));
}

bool Auth::IsVkLink(std::string_view url) const {
    const std::string prefix = _vkScheme + "://" + _vkHost;
    if (!url.starts_with(prefix)) return false;
    // The host must end where the prefix does, so that "vk.velmora.example" is not taken for "vk.velmora".
    const std::string_view rest = url.substr(prefix.size());
    if (!rest.empty() && rest.front() != '/' && rest.front() != '?') return false;
    return url.find("code=") != std::string_view::npos;
}

void Auth::OnDeepLinkActivated(const std::string& url) {
    if (!IsVkLink(url)) return;
    const std::string code = ExtractParam(url, "code");
    const std::string state = ExtractParam(url, "state");
    const std::string deviceId = ExtractParam(url, "device_id");
    if (!_savedState || state != *_savedState) {
        log::Error("[VK Direct] Ошибка безопасности: State не совпадает!");
        return;
    }
    log::Info("[VK Direct] Перехват успешен. Запрашиваем user_id у сервера...");
    Start(ExchangeCodeForToken(code, deviceId));
}

engine::Routine Auth::ExchangeCodeForToken(std::string code, std::string deviceId) {
    std::string form;
    text::AppendFormField(form, "grant_type", "authorization_code");
    text::AppendFormField(form, "client_id", _vkClientId);
    // The code is passed on as it came, escapes included; the form's own escaping then covers its "%".
    text::AppendFormField(form, "code", code);
    text::AppendFormField(form, "code_verifier", _codeVerifier);
    text::AppendFormField(form, "redirect_uri", RedirectAddress(Services().settings.webPagesAddress));
    if (!deviceId.empty()) text::AppendFormField(form, "device_id", deviceId);

    services::HttpRequest request;
    request.method = "POST";
    request.url = Services().settings.vkIdAddress + "/oauth2/auth";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"User-Agent", std::string(kUserAgent)}};
    request.body = std::move(form);
    // Dropping the call, as the routine's end does however it ends, releases the request.
    const std::shared_ptr<services::HttpCall> call = services::Send(std::move(request));
    co_await engine::Until([&] { return call->IsDone(); });

    const services::HttpResponse& answer = call->Response();
    if (answer.result != services::HttpResult::kSuccess) {
        // The body of a failed exchange is the service's error description; it carries no token.
        log::Error("[VK Direct] Ошибка HTTP-запроса: {}. Детали: {}", answer.error, answer.body);
        co_return;
    }
    log::Info("[VK Direct] Ответ сервера получен.");
    const std::string vkUserId = ExtractJsonValue(answer.body, "user_id");
    if (vkUserId.empty()) {
        log::Error("[VK Direct] В ответе сервера нет user_id.");
        co_return;
    }
    log::Info("[VK Direct] УСПЕХ! Получен VK UID: {}", vkUserId);
    SignInWithVk(vkUserId);
}

void Auth::SignInWithVk(const std::string& vkUserId) {
    const BuildSettings& settings = Services().settings;
    std::string email = account::VkAddress(vkUserId, settings.derivedMailDomain);
    std::string password = account::GenerateSecurePassword(vkUserId, settings.passwordSalt);
    if (_isVKLink) {
        LinkEmailAndPassword(email, password);
        return;
    }
    Start(IAwait<services::AuthUser>(services::Authentication::Default().SignIn(email, password),
                                     [this, email, password](const Task<services::AuthUser>& task) {
                                         if (task.Succeeded()) {
                                             SignInWithEmail(email, password);
                                         } else {
                                             RegisterWithEmail(email, password);
                                         }
                                     }));
}

}  // namespace velmora
