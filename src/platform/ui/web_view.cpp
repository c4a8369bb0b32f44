#include "platform/ui/web_view.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/engine/window.h"
#include "platform/system/log.h"
#include "platform/system/web_view_host.h"

namespace velmora::ui {
namespace {

enum Margin { kLeft, kTop, kRight, kBottom };

// The game's window on the display, less the margins; none while there is no window to stand over. Margins are in
// pixels of the window, which differ from the display's where the system scales windows.
std::optional<web_view::Geometry> Placement(const int (&margins)[4]) {
    const auto place = engine::window::PlaceOnDisplay();
    if (!place) return std::nullopt;
    const auto displayPixels = [&](int windowPixels) {
        return static_cast<int>(static_cast<float>(windowPixels) * place->displayPixelsPerWindowPixel);
    };
    web_view::Geometry geometry;
    geometry.x = place->x + displayPixels(margins[kLeft]);
    geometry.y = place->y + displayPixels(margins[kTop]);
    geometry.width = std::max(1, place->width - displayPixels(margins[kLeft] + margins[kRight]));
    geometry.height = std::max(1, place->height - displayPixels(margins[kTop] + margins[kBottom]));
    return geometry;
}

}  // namespace

WebView::WebView() = default;

WebView::~WebView() = default;

void WebView::Init(MessageHandler onMessage, ErrorHandler onError) {
    _host = web_view::MakeHost({std::move(onMessage), std::move(onError)});
    _isPlaced = false;
    Follow();
}

void WebView::SetMargins(int left, int top, int right, int bottom) {
    _margins[kLeft] = left;
    _margins[kTop] = top;
    _margins[kRight] = right;
    _margins[kBottom] = bottom;
    Follow();
}

void WebView::SetVisibility(bool visible) {
    _isVisible = visible;
    if (_host) _host->SetVisible(visible);
}

void WebView::LoadURL(const std::string& url) {
    if (!_host) {
        log::Warning("Web view: a page was loaded before the view was started");
        return;
    }
    _host->Load(url);
}

void WebView::ClearCookies() {
    // A view never started has no host of its own to clear them with; one made for the purpose does it.
    if (!_host) {
        web_view::MakeHost({})->ClearCookies();
        return;
    }
    _host->ClearCookies();
}

void WebView::OnFrame() {
    Follow();
}

void WebView::OnDestroyed() {
    _host.reset();
}

void WebView::Follow() {
    if (!_host) return;
    const auto geometry = Placement(_margins);
    if (!geometry) return;
    const std::array<int, 4> placed = {geometry->x, geometry->y, geometry->width, geometry->height};
    if (_isPlaced && placed == _placed) return;
    _placed = placed;
    _isPlaced = true;
    _host->Place(*geometry);
}

}  // namespace velmora::ui
