// Multiplying colour by alpha, which every decoder does for pictures that the game draws.
#pragma once

#include <cstdint>
#include <span>

namespace velmora::media {

// RGBA pixels, in place.
void PremultiplyAlpha(std::span<std::uint8_t> pixels);

}  // namespace velmora::media
