// Pictures in memory, as the renderer takes them, and their decoding from PNG, JPEG or QOI bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/media/result.h"

namespace velmora::media {

// Larger sides are refused before decoding, so that a damaged header cannot ask for gigabytes.
inline constexpr int kMaxPictureSide = 8192;

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A sprite's full size and the part of it that holds pixels; the rest is transparent. The part is measured from the
// top left corner.
struct PictureInfo {
    int width = 0;
    int height = 0;
    PixelRect stored;

    bool IsTrimmed() const { return stored != PixelRect{0, 0, width, height}; }
    friend bool operator==(const PictureInfo&, const PictureInfo&) = default;
};

enum class Alpha {
    // Colour already multiplied by alpha, so that layers composed into a render texture keep no dark fringes.
    kPremultiplied,
    // As stored in the file; for tools that process pictures.
    kStraight,
};

// RGBA, 8 bits a channel, rows from the top, covering `info.stored` only.
struct Picture {
    PictureInfo info;
    Alpha alpha = Alpha::kPremultiplied;
    std::vector<std::uint8_t> pixels;

    // Red, green, blue and alpha of a pixel of the stored part, counted from the stored part's corner.
    const std::uint8_t* Pixel(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * info.stored.width + x) * 4;
    }
};

// The picture's size from its header alone.
Result<PictureInfo> ReadPictureInfo(std::string_view bytes);

// The whole file as one untrimmed picture. The kind is told by its first bytes.
Result<Picture> DecodePicture(std::string_view bytes, Alpha alpha = Alpha::kPremultiplied);

}  // namespace velmora::media
