/*
 * Averages each square of the source into one pixel, channel by channel in whole numbers, and
 * scales the sizes and the stored part to match.
 */
#include "platform/media/picture_shrink.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace velmora::media {
namespace {

// 7 by 4 gives (7 + 3) / 4 = 2, so a leftover strip still gets a pixel.
int RoundUp(int value, int factor) {
    return (value + factor - 1) / factor;
}

}  // namespace

Picture Shrink(const Picture& picture, int factor) {
    if (factor < 2) return picture;
    const PixelRect& stored = picture.info.stored;
    Picture shrunk;
    shrunk.alpha = picture.alpha;
    shrunk.info.width = RoundUp(picture.info.width, factor);
    shrunk.info.height = RoundUp(picture.info.height, factor);
    // The stored part keeps its place: a corner on a pixel that is not a multiple of the factor moves to the square
    // that holds it.
    shrunk.info.stored = {stored.x / factor, stored.y / factor, RoundUp(stored.width, factor),
                          RoundUp(stored.height, factor)};
    const int width = shrunk.info.stored.width, height = shrunk.info.stored.height;
    shrunk.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* out = shrunk.pixels.data();
    for (int y = 0; y < height; ++y) {
        // The last square stops at the stored part's edge: with a height of 7 and a factor of 4, y
        // = 1 covers rows 4 to 6.
        const int top = y * factor, bottom = std::min(top + factor, stored.height);
        for (int x = 0; x < width; ++x) {
            const int left = x * factor, right = std::min(left + factor, stored.width);
            std::array<unsigned, 4> sum{};
            for (int row = top; row < bottom; ++row) {
                const std::uint8_t* in = picture.Pixel(left, row);
                for (int column = left; column < right; ++column, in += 4)
                    for (int channel = 0; channel < 4; ++channel) sum[channel] += in[channel];
            }
            // Never zero, since rounding up makes only squares that hold a pixel. Adding half of
            // it rounds to the nearest: a sum of 10 over 4 pixels gives (10 + 2) / 4 = 3.
            const unsigned count = static_cast<unsigned>((bottom - top) * (right - left));
            for (int channel = 0; channel < 4; ++channel)
                *out++ = static_cast<std::uint8_t>((sum[channel] + count / 2) / count);
        }
    }
    return shrunk;
}

}  // namespace velmora::media
