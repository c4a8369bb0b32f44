// Text drawn to pixels at the window's real scale, ready to upload as a texture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/typesetting/fonts.h"
#include "platform/typesetting/layout.h"

namespace velmora::typesetting {

// Premultiplied RGBA, one byte a channel in that order (SDL_PIXELFORMAT_RGBA32), to be blended as source × 1 +
// destination × (1 − source alpha). Empty when nothing shows.
struct Pixels {
    // The top-left pixel, in pixels from the box's top-left corner. Text is sharp when that corner sits on a whole
    // pixel of the window.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Bytes from one row to the next.
    int stride = 0;
    std::vector<std::uint8_t> bytes;
};

// At `scale` window pixels to a canvas unit, each run in its colour, all of it at `alpha`. A layout that clips is cut
// at its box.
Pixels Draw(FontRegistry& fonts, const Layout& layout, float scale, float alpha = 1);

}  // namespace velmora::typesetting
