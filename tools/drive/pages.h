// The driver's stand-ins for the system browser and the embedded web view: each fetches the game's plain pages over
// HTTP and presses their links and buttons as a person would, and the browser hands a deep link to the game the way
// the system would.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace velmora::drive {

class Pages {
public:
    // Takes over the addresses that the game opens and the web views it makes, for as long as it lives.
    Pages();
    ~Pages();
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;

    // On the page last opened in the browser, presses the link or button with that text and follows what follows;
    // a deep link reached on the way goes to the game. Throws with the reason when it cannot.
    void Browser(const std::string& text, const std::map<std::string, std::string>& fills = {});
    // Opens the link of the newest mail in the server's outbox in the browser, as the player would from the mail.
    void OpenMail(const std::filesystem::path& outbox);
    // The same on the page of the open web view; a message that the page posts goes to the view's handler.
    void WebView(const std::string& text);
    // The player closes the web view's window.
    void CloseWebView();

    // The web view's address, or empty when none is open.
    std::string WebViewAddress() const;

    struct Page {
        std::string url;
        std::string html;
    };
    struct View;

private:
    std::optional<std::string> _opened;
    std::optional<Page> _browser;
    View* _view = nullptr;
};

}  // namespace velmora::drive
