/*
 * Scales the colour of RGBA pixels by their alpha in place.
 */
#include "platform/media/premultiply.h"

namespace velmora::media {
namespace {

// value × alpha ÷ 255, rounded to the nearest, without a division.
std::uint8_t Multiply(std::uint8_t value, std::uint8_t alpha) {
    // 200 at alpha 128: 25600 + 128 = 25728, then (25728 + 100) >> 8 = 100, where the exact value
    // is 100.4.
    const unsigned product = unsigned{value} * alpha + 128;
    return static_cast<std::uint8_t>((product + (product >> 8)) >> 8);
}

}  // namespace

void PremultiplyAlpha(std::span<std::uint8_t> pixels) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const std::uint8_t alpha = pixels[i + 3];
        // Multiply by 255 would return the same value.
        if (alpha == 255) continue;
        pixels[i] = Multiply(pixels[i], alpha);
        pixels[i + 1] = Multiply(pixels[i + 1], alpha);
        pixels[i + 2] = Multiply(pixels[i + 2], alpha);
    }
}

}  // namespace velmora::media
