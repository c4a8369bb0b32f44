#include "platform/system/desktop.h"

#include <SDL2/SDL.h>

#include "platform/system/log.h"

namespace velmora::desktop {
namespace {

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
    if (!HasDisplay()) {
        log::Info("no display: {} not opened", url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) log::Warning("{}: cannot be opened: {}", url, SDL_GetError());
}

}  // namespace velmora::desktop
