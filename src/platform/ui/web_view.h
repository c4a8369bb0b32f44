// The embedded web view as a component: a page shown over the game's window, inside margins, while the component is
// visible. It lives as long as its object; the page's messages arrive on the main thread between frames.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/component.h"

namespace velmora::web_view {
class Host;
}

namespace velmora::ui {

class WebView : public engine::Component {
public:
    using MessageHandler = std::function<void(const std::string&)>;
    using ErrorHandler = std::function<void(const std::string&)>;

    WebView();
    ~WebView() override;

    // Starts the view's window, hidden, with the handlers of the page's messages and of its load errors.
    void Init(MessageHandler onMessage, ErrorHandler onError = {});
    // The distance of the view's edges from those of the game's window, in pixels of the window.
    void SetMargins(int left, int top, int right, int bottom);
    void SetVisibility(bool visible);
    void LoadURL(const std::string& url);
    // Forgets the cookies of every page shown so far; done even when the view is destroyed right after.
    void ClearCookies();

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    // Places the view over the game's window when the window or the margins have changed since it was last placed.
    void Follow();

    std::unique_ptr<web_view::Host> _host;
    int _margins[4] = {0, 0, 0, 0};
    bool _isVisible = false;
    // Where the view was last placed, in pixels of the display: x, y, width, height.
    std::array<int, 4> _placed{};
    bool _isPlaced = false;
};

}  // namespace velmora::ui
