/*
 * Builds the server's HTML and redirect answers and reads the values that forms and queries send
 * back. HtmlPage wraps a ready body in the shared style and script and sets the headers that go
 * with them. WithQuery and ParseForm are counterparts: one escapes names and values into an
 * address, the other splits such pairs and unescapes them. The functions keep no state between
 * calls.
 */
#include "server/web_pages.h"

#include <fmt/format.h>

#include "platform/text/encodings.h"
#include "platform/text/strings.h"

namespace velmora::server {
namespace {

constexpr std::string_view kHtmlContentType = "text/html; charset=utf-8";

constexpr std::string_view kStyle =
    "body{margin:0;font:18px/1.45 system-ui,sans-serif;background:#f4efe8;color:#2b2330}"
    "main{max-width:28rem;margin:0 auto;padding:2rem 1.25rem}"
    "h1{font-size:1.45rem;margin:0 0 1rem}"
    "p{margin:0 0 1rem}"
    "label{display:block;margin:0 0 .35rem;font-weight:600}"
    "input{box-sizing:border-box;width:100%;font:inherit;padding:.7rem;margin:0 0 1rem;border:1px solid #b9aebf;"
    "border-radius:.5rem;background:#fff}"
    "button,a.button{display:block;box-sizing:border-box;width:100%;font:inherit;font-weight:600;padding:.8rem;"
    "margin:0 0 .75rem;border:0;border-radius:.5rem;background:#6d3b8c;color:#fff;text-align:center;"
    "text-decoration:none}"
    "button.quiet{background:#e2d9e8;color:#2b2330}"
    ".error{color:#a1262c}";

// Posts through the game's handler when the page is inside its web view, and does nothing elsewhere.
constexpr std::string_view kScript =
    "function velmoraPost(m){try{window.webkit.messageHandlers.velmora.postMessage(m)}catch(e){}}"
    "document.querySelectorAll('[data-velmora-message]').forEach(function(b){"
    "b.addEventListener('click',function(){velmoraPost(b.getAttribute('data-velmora-message'))})});"
    "var onLoad=document.querySelector('meta[name=\"velmora-message\"]');"
    "if(onLoad)velmoraPost(onLoad.getAttribute('content'));";

}  // namespace

// Both kinds of quote are replaced, so the result fits into a quoted attribute as well as into
// text. Escape a text once only: a second pass would escape the ampersands that the first one
// wrote, and the reader would see the entities.
std::string HtmlEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// The title, message and refresh address are escaped here, but the body goes in as it is, so
// whoever fills the Page must escape what it echoes there.
Response HtmlPage(const Page& page, int status) {
    std::string head =
        "<meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">";
    if (!page.messageOnLoad.empty()) {
        head += fmt::format("<meta name=\"velmora-message\" content=\"{}\">", HtmlEscape(page.messageOnLoad));
    }
    // The browser undoes the escaping when it reads the attribute, so an ampersand between two
    // query values reaches the address intact.
    if (!page.refreshTo.empty()) {
        head += fmt::format("<meta http-equiv=\"refresh\" content=\"0; url={}\">", HtmlEscape(page.refreshTo));
    }
    Response response;
    response.status = status;
    response.contentType = kHtmlContentType;
    // The style and script are passed as arguments because fmt would read their braces as
    // placeholders if they stood in the format string. The script comes after the body so that the
    // buttons it looks up already exist. Both are inline, which the policy below has to permit by
    // name, since its default blocks every other source.
    response.body = fmt::format(
        "<!DOCTYPE html>\n<html lang=\"ru\"><head>{}<title>{}</title><style>{}</style></head>\n<body><main>\n{}\n"
        "</main><script>{}</script></body></html>\n",
        head, HtmlEscape(page.title), kStyle, page.body, kScript);
    // Links carry single-use secrets: none may leave through a referrer or a cache.
    response.headers = {{"Cache-Control", "no-store"},
                        {"Referrer-Policy", "no-referrer"},
                        {"X-Content-Type-Options", "nosniff"},
                        {"Content-Security-Policy",
                         "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; "
                         "frame-ancestors 'none'; base-uri 'none'"}};
    return response;
}

// The location goes into the header unchanged, so it must arrive already encoded. The no-store
// header keeps the answer, and any query values in its address, out of caches.
Response Redirect(const std::string& location) {
    Response response;
    response.status = 302;
    response.contentType = "text/plain; charset=utf-8";
    response.headers = {{"Location", location}, {"Cache-Control", "no-store"}, {"Referrer-Policy", "no-referrer"}};
    return response;
}

// For example, "/page?x=1#top" with y = 2 becomes "/page?x=1&y=2", and "/page" becomes
// "/page?y=2". With no values the address comes back without its fragment.
std::string WithQuery(std::string url, const std::vector<std::pair<std::string, std::string>>& values) {
    const auto fragment = url.find('#');
    // Anything appended after the # would belong to the fragment and never reach a server as a
    // query.
    if (fragment != std::string::npos) url.erase(fragment);
    char separator = url.find('?') == std::string::npos ? '?' : '&';
    // An address that already ends in ? or & needs no separator before the first value. The
    // separator is & only when a ? was found, so the address is not empty when its last character
    // is read.
    if (separator == '&' && (url.back() == '?' || url.back() == '&')) separator = '\0';
    for (const auto& [name, value] : values) {
        if (separator) url += separator;
        url += text::UrlEscape(name) + "=" + text::UrlEscape(value);
        separator = '&';
    }
    return url;
}

std::map<std::string, std::string> ParseForm(std::string_view body) {
    std::map<std::string, std::string> form;
    if (body.empty()) return form;
    for (const auto& field : text::Split(body, '&')) {
        // Splitting at the first equals sign makes "a=b=c" the name "a" with the value "b=c"; a
        // field without one is a name with an empty value. Unescaping comes after both splits, so
        // an escaped & or = stays inside its value.
        const auto equals = field.find('=');
        const std::string name = text::UrlUnescape(field.substr(0, equals));
        const std::string value = equals == std::string::npos ? "" : text::UrlUnescape(field.substr(equals + 1));
        // The emplace leaves an existing entry alone, so "a=1&a=2" yields "1".
        form.emplace(name, value);
    }
    return form;
}

// A field that the form holds with an empty value still wins over the query. The caller cannot
// tell an empty value from a missing one.
std::string FormValue(const std::map<std::string, std::string>& form, const Request& request, const std::string& name) {
    if (const auto found = form.find(name); found != form.end()) return found->second;
    const auto* query = request.Query(name);
    return query ? *query : std::string();
}

}  // namespace velmora::server
