#include "platform/system/desktop.h"

#include <SDL2/SDL.h>

#include "platform/system/log.h"

namespace velmora::desktop {
namespace {

std::function<void(const std::string&)>& AddressHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

// An address may carry a state or a login hint; what it is for shows in its scheme, host and path.
std::string WithoutQuery(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

bool HasDisplay() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

void CopyToClipboard(const std::string& text) {
    if (!HasDisplay()) {
        log::Info("no display: \"{}\" not copied to the clipboard", text);
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) log::Warning("clipboard: {}", SDL_GetError());
}

void OpenAddress(const std::string& url) {
    if (AddressHandler()) {
        AddressHandler()(url);
        return;
    }
    if (!HasDisplay()) {
        log::Info("no display: {} not opened", WithoutQuery(url));
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) log::Warning("{}: cannot be opened: {}", WithoutQuery(url), SDL_GetError());
}

void SetAddressHandler(std::function<void(const std::string&)> handler) {
    AddressHandler() = std::move(handler);
}

}  // namespace velmora::desktop
