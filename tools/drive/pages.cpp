/*
 * Lets a scenario press through web pages without a real browser. While a Pages object lives, the
 * addresses the game opens and the web views it makes come here, where at first only the address
 * is noted; the page is fetched when the scenario first presses something on it. Each press looks
 * for the text in the current HTML and then follows the link, hands a deep link to the game or
 * posts the page's message. The browser and the web view keep separate pages, so steps in one
 * leave the other where it was.
 */
#include "pages.h"

#include <fstream>
#include <regex>
#include <stdexcept>

#include "html_page.h"
#include "platform/services/http.h"
#include "platform/system/deep_links.h"
#include "platform/system/desktop.h"
#include "platform/system/main_thread.h"
#include "platform/system/web_view_host.h"
#include "platform/text/encodings.h"
#include "platform/text/strings.h"

namespace velmora::drive {
namespace {

// The loop counts from 0 to 10, so ten redirects are followed and an eleventh redirect answer
// throws.
constexpr int kMostRedirects = 10;
// Bounds a single wait; Fetch goes on waiting until the call is done.
constexpr std::chrono::seconds kLongestRequest{10};

bool IsWeb(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// Blocks the caller, yet keeps serving the main thread's pending work while it waits.
services::HttpResponse Fetch(const PageAction& action) {
    services::HttpRequest request{.method = action.method, .url = action.url, .body = action.form};
    if (action.method == "POST") request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    const auto call = services::Send(std::move(request));
    while (!call->IsDone()) main_thread::WaitForPendingWork(kLongestRequest);
    return call->Response();
}

// Makes the request and follows redirects to the page where they end. A deep link met on the way, as a redirect or
// as the page's own refresh, is handed to the game.
Pages::Page Follow(PageAction action) {
    for (int i = 0; i <= kMostRedirects; ++i) {
        const services::HttpResponse answer = Fetch(action);
        // Only a failed connection throws. An error status such as 404 comes back as a page, and
        // its text can then be reported.
        if (answer.result == services::HttpResult::kConnectionError)
            throw std::runtime_error(action.url + " cannot be reached");
        if (answer.status >= 300 && answer.status < 400) {
            const std::string location = Resolve(action.url, answer.Header("Location"));
            if (!IsWeb(location)) {
                deep_links::Deliver(location);
                // The page keeps the web address that sent the redirect, so its own links still
                // resolve against that and not against the deep link.
                return {action.url, answer.body};
            }
            // Only the address goes on to the next request; the form and the method already sent
            // are dropped.
            action = PageAction{.url = location};
            continue;
        }
        // A refresh that leads to another web page is not followed, and the page that holds it is
        // returned either way.
        if (const std::string refresh = RefreshTarget(answer.body); !refresh.empty() && !IsWeb(refresh)) {
            deep_links::Deliver(refresh);
        }
        return {action.url, answer.body};
    }
    throw std::runtime_error("too many redirects from " + action.url);
}

std::string Report(const Pages::Page& page) {
    std::string report = "on the page " + page.url.substr(0, page.url.find('?')) + ":";
    for (const std::string& line : PageTexts(page.html)) report += "\n    " + line;
    return report;
}

}  // namespace

// The web view that the game makes while the driver runs: it remembers its page for the driver to press.
struct Pages::View : web_view::Host {
    View(Pages& pages, web_view::Callbacks callbacks) : pages(pages), callbacks(std::move(callbacks)) {
        pages._view = this;
    }
    ~View() override {
        // A newer view may have registered itself before this one is destroyed, and its
        // registration must stay.
        if (pages._view == this) pages._view = nullptr;
    }
    // Nothing is fetched yet; clearing the flag makes the next press fetch this address, even when
    // another page was loaded before.
    void Load(const std::string& url) override { page = Page{url, {}}, loaded = false; }
    void Place(const web_view::Geometry&) override {}
    void SetVisible(bool) override {}
    void ClearCookies() override {}

    // Between frames, as the real view's messages arrive, and never once the view is gone.
    void Post(const std::string& message) {
        // The posted call owns copies of the handler and the message and touches no member, so it
        // can run after the view is destroyed; the weak pointer then fails to lock and the message
        // is dropped.
        main_thread::Post([alive = std::weak_ptr<int>(alive), handler = callbacks.message, message] {
            if (alive.lock() && handler) handler(message);
        });
    }

    Pages& pages;
    web_view::Callbacks callbacks;
    std::optional<Page> page;
    bool loaded = false;
    std::shared_ptr<int> alive = std::make_shared<int>();
};

Pages::Pages() {
    desktop::SetAddressHandler([this](const std::string& url) {
        _opened = url;
        // Forgetting the old page makes the next press fetch the new address, even if it is the
        // same one again.
        _browser.reset();
    });
    web_view::SetHostFactory([this](web_view::Callbacks callbacks) -> std::unique_ptr<web_view::Host> {
        return std::make_unique<View>(*this, std::move(callbacks));
    });
}

Pages::~Pages() {
    // Both handlers hold a pointer to this object, so they are taken back before it goes.
    desktop::SetAddressHandler({});
    web_view::SetHostFactory({});
}

void Pages::Browser(const std::string& text, const std::map<std::string, std::string>& fills) {
    if (!_browser) {
        if (!_opened) throw std::runtime_error("the game has opened no page in the browser");
        if (!IsWeb(*_opened)) throw std::runtime_error(*_opened + " is no web page");
        _browser = Follow(PageAction{.url = *_opened});
    }
    const auto action = FindAction(_browser->html, _browser->url, text, fills);
    if (!action) throw std::runtime_error("nothing to press\n  " + Report(*_browser));
    if (!IsWeb(action->url)) {
        // The browser stays on its page, so another link there can be pressed afterwards.
        deep_links::Deliver(action->url);
        return;
    }
    _browser = Follow(*action);
}

void Pages::OpenMail(const std::filesystem::path& outbox) {
    std::optional<std::filesystem::directory_entry> newest;
    std::error_code error;
    // With the error code, a missing outbox reads as an empty one and ends in the "no mail" error
    // below.
    for (const auto& entry : std::filesystem::directory_iterator(outbox, error)) {
        if (!newest || entry.last_write_time() > newest->last_write_time()) newest = entry;
    }
    if (!newest) throw std::runtime_error("no mail in " + outbox.string());
    std::ifstream file(newest->path(), std::ios::binary);
    const std::string message((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t body = message.find("\r\n\r\n");
    std::string encoded = body == std::string::npos ? std::string() : message.substr(body + 4);
    // A base64 body is broken into lines in a mail; they are joined before decoding. A body that
    // does not decode leaves the whole message to be searched as it is.
    std::erase_if(encoded, [](char c) { return c == '\r' || c == '\n'; });
    const std::string text = text::FromBase64(encoded).value_or(message);
    std::smatch link;
    if (!std::regex_search(text, link, std::regex(R"(https?://[^\s<>"]+)"))) {
        throw std::runtime_error("the newest mail holds no link");
    }
    // Leaves the same state as a page opened by the game, so the next Browser call fetches the
    // link.
    _opened = link.str();
    _browser.reset();
}

void Pages::WebView(const std::string& text) {
    if (!_view || !_view->page) throw std::runtime_error("no web view is open");
    View& view = *_view;
    if (!view.loaded) {
        view.page = Follow(PageAction{.url = view.page->url});
        // Set only after the fetch succeeded, so a press that failed to reach the page tries again
        // next time. The page's load message is posted before anything on it is pressed.
        view.loaded = true;
        if (const std::string message = LoadMessage(view.page->html); !message.empty()) view.Post(message);
    }
    const auto action = FindAction(view.page->html, view.page->url, text);
    if (!action) throw std::runtime_error("nothing to press\n  " + Report(*view.page));
    if (!action->message.empty()) {
        view.Post(action->message);
        return;
    }
    view.page = Follow(*action);
    if (const std::string message = LoadMessage(view.page->html); !message.empty()) view.Post(message);
}

void Pages::CloseWebView() {
    if (!_view) throw std::runtime_error("no web view is open");
    // Sent as a message to the game's handler; the view stays registered until the game destroys
    // it or makes another.
    _view->Post("close");
}

std::string Pages::WebViewAddress() const {
    return _view && _view->page ? _view->page->url : std::string();
}

}  // namespace velmora::drive
