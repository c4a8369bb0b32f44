// The window and the renderer. Internal to the engine: only its own sources include this.
#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "platform/engine/renderer.h"

namespace velmora::engine::device {

struct Device {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_BlendMode premultiplied = SDL_BLENDMODE_BLEND;
    renderer::Viewport viewport;
    // While a render texture is the target: its height in pixels, so that y can be flipped.
    int targetHeight = 0;
};

Device& Get();
void UpdateViewport();
// Before the renderer goes: the render textures kept for reuse go with it.
void ReleaseSpareTextures();

}  // namespace velmora::engine::device
