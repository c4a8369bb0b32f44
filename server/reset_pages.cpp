// The password reset: a form that mails a link, and the page of that link, which sets the new password.

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/text/encodings.h"
#include "platform/text/strings.h"
#include "server/credential_rules.h"
#include "server/game_pages.h"
#include "server/mailer.h"
#include "server/password_resets.h"
#include "server/web_pages.h"

namespace velmora::server {
namespace {

constexpr std::string_view kRequestPath = "/reset/request_reset.php";
// Serves both as the form's target and as the path in mailed links, so changing it also affects
// links that are already in someone's inbox.
constexpr std::string_view kNewPasswordPath = "/reset/new_password";

// Shown empty or prefilled at first, and again with the typed text when that is not an address.
// The text is escaped because it lands inside a quoted attribute, where a bare quote would end the
// value.
Response RequestForm(const std::string& email, const std::string& error) {
    const std::string notice = error.empty() ? "" : fmt::format("<p class=\"error\">{}</p>\n", HtmlEscape(error));
    return HtmlPage(
        {.title = "Восстановление пароля",
         .body = fmt::format(
             "<h1>Восстановление пароля</h1>\n<p>Укажите адрес, с которым вы входите в игру. Мы пришлём на него "
             "ссылку, по которой можно задать новый пароль.</p>\n{}<form method=\"post\" action=\"{}\">\n"
             "<label for=\"email\">Электронная почта</label>\n<input id=\"email\" name=\"email\" type=\"email\" "
             "autocomplete=\"email\" required value=\"{}\">\n<button type=\"submit\">Отправить ссылку</button>\n"
             "</form>\n<button type=\"button\" class=\"quiet\" data-velmora-message=\"close\">Закрыть</button>",
             notice, kRequestPath, HtmlEscape(email))});
}

// The same for an address that has an account and for one that has none.
Response RequestSent() {
    return HtmlPage({.title = "Письмо отправлено",
                     .body = "<h1>Проверьте почту</h1>\n<p>Если этот адрес зарегистрирован, мы отправили на него "
                             "письмо со ссылкой для нового пароля. Ссылка действует один час.</p>\n<button "
                             "type=\"button\" class=\"quiet\" data-velmora-message=\"close\">Закрыть</button>",
                     .messageOnLoad = "reset_success"});
}

// The hidden field carries the token from the link into the POST, so the form's action needs no
// query. The minlength attributes only guide the browser; NewPassword checks the length itself.
Response PasswordForm(const std::string& token, const std::string& error) {
    const std::string notice = error.empty() ? "" : fmt::format("<p class=\"error\">{}</p>\n", HtmlEscape(error));
    return HtmlPage(
        {.title = "Новый пароль",
         .body = fmt::format(
             "<h1>Новый пароль</h1>\n{}<form method=\"post\" action=\"{}\">\n<input type=\"hidden\" name=\"token\" "
             "value=\"{}\">\n<label for=\"password\">Новый пароль</label>\n<input id=\"password\" name=\"password\" "
             "type=\"password\" autocomplete=\"new-password\" minlength=\"{}\" required>\n<label "
             "for=\"repeat\">Повторите пароль</label>\n<input id=\"repeat\" name=\"repeat\" type=\"password\" "
             "autocomplete=\"new-password\" minlength=\"{}\" required>\n<button type=\"submit\">Сохранить</button>\n"
             "</form>",
             notice, kNewPasswordPath, HtmlEscape(token), kShortestPassword, kShortestPassword)});
}

// One page for every link that does not work, whatever the reason.
Response LinkNotUsable() {
    return HtmlPage({.title = "Ссылка не действует",
                     .body = "<h1>Ссылка не действует</h1>\n<p>Эта ссылка уже использована или устарела. Запросите "
                             "новую в игре: «Забыли пароль?».</p>"});
}

Response PasswordChanged() {
    return HtmlPage({.title = "Пароль изменён",
                     .body = "<h1>Пароль изменён</h1>\n<p>Вернитесь в игру и войдите с новым паролем.</p>"});
}

}  // namespace

Response GamePages::RequestReset(const Request& request) {
    if (request.method != "POST") {
        // A request other than POST sends nothing and only shows the form, prefilled from ?email=
        // when that is present.
        const auto* email = request.Query("email");
        return RequestForm(email ? *email : std::string(), "");
    }
    // Trimmed first, so that a blank pasted along with the address does not make it invalid.
    const std::string typed = text::Trim(FormValue(ParseForm(request.body), request, "email"));
    if (!IsEmailAddress(typed)) return RequestForm(typed, "Введите адрес электронной почты полностью.");
    // MailLink returns no result, so a mail withheld by the limit or one that failed to send also
    // ends in the same page.
    MailLink(typed);
    return RequestSent();
}

// The game knows a typed address only by its hash under the account mail domain; the mail goes to the address
// itself.
void GamePages::MailLink(const std::string& typedAddress) {
    const std::string credential =
        text::Hex(text::Sha256(text::Lower(typedAddress))) + "@" + _settings.accountMailDomain;
    const auto token = _resets.Issue(credential);
    if (!token) return;
    // The path begins with a slash, so the web address is expected to end without one.
    const std::string link = _settings.webAddress + std::string(kNewPasswordPath) + "?token=" + text::UrlEscape(*token);
    // The token is stored by now, so a mail that fails here still counts towards the limit. The
    // exception stops here to keep the visitor's page the same.
    try {
        _mailer.Send({.to = typedAddress,
                      .subject = "Velmora: новый пароль",
                      .text = fmt::format("Здравствуйте!\n\nКто-то, возможно вы, попросил задать новый пароль в "
                                          "Velmora для этого адреса. Чтобы сделать это, откройте ссылку:\n\n{}\n\n"
                                          "Она действует один час и только один раз. Если вы ничего не просили, "
                                          "ничего не делайте: пароль останется прежним.\n",
                                          link)});
        // Neither the address nor the link is logged, since the link alone is enough to set a
        // password.
        spdlog::info("password reset: a link was mailed");
    } catch (const std::exception& error) {
        spdlog::error("password reset: the mail was not sent: {}", error.what());
    }
}

Response GamePages::NewPassword(const Request& request) {
    // On a GET the form is empty, so the token has to come from the request itself, as the ?token=
    // of the mailed link.
    const auto form = ParseForm(request.method == "POST" ? request.body : std::string());
    const std::string token = FormValue(form, request, "token");
    // This check does not use the token up: the link can be opened several times until a password
    // is set or the hour is over.
    if (!_resets.IsUsable(token)) return LinkNotUsable();
    if (request.method != "POST") return PasswordForm(token, "");

    // From the body only: a password has no place in an address.
    const auto field = [&form](const char* name) {
        const auto found = form.find(name);
        return found == form.end() ? std::string() : found->second;
    };
    const std::string password = field("password");
    // A mismatch or a short password returns the form with the same token, which stays usable for
    // another try.
    if (password != field("repeat")) return PasswordForm(token, "Пароли не совпадают.");
    // PasswordResets leaves the length to its caller, so this is the check that enforces it.
    if (!IsLongEnough(password)) {
        return PasswordForm(token, fmt::format("Пароль должен быть не короче {} символов.", kShortestPassword));
    }
    // The link can stop working after the check above, for example when the form is sent from two
    // tabs: the first sets the password and the second gets this page.
    if (!_resets.Complete(token, password)) return LinkNotUsable();
    spdlog::info("password reset: a password was set");
    return PasswordChanged();
}

}  // namespace velmora::server
