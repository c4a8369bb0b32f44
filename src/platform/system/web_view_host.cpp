#include "platform/system/web_view_host.h"

#include <SDL2/SDL.h>

#include <string_view>
#include <utility>

#include "platform/system/addresses_for_log.h"
#include "platform/system/log.h"
#include "platform/system/web_view_child.h"
#include "platform/system/web_view_cookie_store.h"

namespace velmora::web_view {
namespace {

HostFactory& Factory() {
    static HostFactory factory;
    return factory;
}

// SDL's drivers that show nothing count as no display: a view would stand over a window that no one sees.
bool HasDisplay() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    return name != "offscreen" && name != "dummy";
}

// Where there is no screen to show a page on. With no view running, clearing the cookies is deleting their store.
class QuietHost final : public Host {
public:
    void Load(const std::string& url) override {
        log::Info("No display: the web page {} is not shown", addresses_for_log::Path(url));
    }
    void Place(const Geometry&) override {}
    void SetVisible(bool) override {}
    void ClearCookies() override { RemoveCookieStore(); }
};

}  // namespace

std::unique_ptr<Host> MakeHost(Callbacks callbacks) {
    if (Factory()) return Factory()(std::move(callbacks));
    if (!HasDisplay()) return std::make_unique<QuietHost>();
    return StartChildHost(std::move(callbacks));
}

void SetHostFactory(HostFactory factory) {
    Factory() = std::move(factory);
}

}  // namespace velmora::web_view
