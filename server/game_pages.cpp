/*
 * Answers three exact paths with web pages and gives nothing for any other path or method. The
 * page that VK ID returns to builds one deep link from the query and uses it twice, for the button
 * and for the page's refresh.
 */
#include "server/game_pages.h"

#include <fmt/format.h>

#include "platform/text/encodings.h"
#include "server/web_pages.h"

namespace velmora::server {

std::optional<Response> GamePages::Handle(const Request& request) {
    const bool isRead = request.method == "GET" || request.method == "HEAD";
    // Reading methods pass on each page, POST only where the argument allows it. A refused method
    // ends as nullopt, just like an unknown path.
    const auto take = [&](bool isPostTaken) { return isRead || (isPostTaken && request.method == "POST"); };
    if (request.path == "/Test/vk_callback.html" && take(false)) return VkReturn(request);
    if (request.path == "/reset/request_reset.php" && take(true)) return RequestReset(request);
    if (request.path == "/reset/new_password" && take(true)) return NewPassword(request);
    return std::nullopt;
}

// VK ID sends the browser here with the code, or with an error when the player declined. The code goes on in the
// deep link and nowhere else on the page.
Response GamePages::VkReturn(const Request& request) const {
    const auto value = [&](const char* name) {
        const auto* found = request.Query(name);
        return found ? *found : std::string();
    };
    const std::string code = value("code");
    // An absent code and an empty one look the same here, since the lambda turns a missing
    // parameter into an empty string.
    if (code.empty()) {
        return HtmlPage({.title = "Вход отменён",
                         .body = "<h1>Вход отменён</h1>\n<p>Вход через VK ID не завершён. Вернитесь в игру и "
                                 "попробуйте ещё раз.</p>"});
    }
    // The query values arrive decoded and must be escaped again: a bare "&" inside the code would
    // start another parameter of the link.
    const std::string link =
        fmt::format("vk{}://{}/auth?code={}&state={}&device_id={}", _settings.vkClientId, _settings.vkLinkHost,
                    text::UrlEscape(code), text::UrlEscape(value("state")), text::UrlEscape(value("device_id")));
    return HtmlPage({.title = "Возвращаемся в игру",
                     .body = fmt::format("<h1>Вход выполнен</h1>\n<p>Сейчас откроется игра. Если этого не "
                                         "случилось, нажмите кнопку.</p>\n<a class=\"button\" href=\"{}\">Вернуться "
                                         "в игру</a>",
                                         HtmlEscape(link)),
                     .refreshTo = link});
}

}  // namespace velmora::server
