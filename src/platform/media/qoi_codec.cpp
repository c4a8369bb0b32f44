/*
 * Converts between Picture and QOI bytes through the qoi library, whose code is compiled in here
 * by QOI_IMPLEMENTATION. Encoding writes the stored part alone, without the full size or the
 * offset; decoding gives an untrimmed picture and premultiplies it on request.
 */
#include "platform/media/qoi_codec.h"

#include <cstdlib>
#include <limits>
#include <memory>

#include "platform/media/premultiply.h"

#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#include <qoi.h>

namespace velmora::media {
namespace {

// The library allocates its results with malloc, so they must go back through free, not delete.
struct FreeMemory {
    void operator()(void* memory) const { std::free(memory); }
};
using Memory = std::unique_ptr<void, FreeMemory>;

}  // namespace

Result<std::string> EncodeQoi(const Picture& picture) {
    const PixelRect& part = picture.info.stored;
    if (picture.alpha != Alpha::kStraight) return Error{"QOI keeps straight alpha"};
    // The encoder reads width x height x 4 bytes without being told the buffer's length, so the
    // two must agree exactly.
    if (part.width <= 0 || part.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(part.width) * part.height * 4) {
        return Error{"picture without pixels"};
    }
    const qoi_desc description{static_cast<unsigned>(part.width), static_cast<unsigned>(part.height), 4, QOI_SRGB};
    int size = 0;
    const Memory encoded(qoi_encode(picture.pixels.data(), &description, &size));
    if (!encoded) return Error{"picture too large for QOI"};
    return std::string(static_cast<const char*>(encoded.get()), static_cast<std::size_t>(size));
}

Result<Picture> DecodeQoi(std::string_view bytes, Alpha alpha) {
    // Refuses sides above kMaxPictureSide before the library allocates any pixels.
    const auto info = ReadPictureInfo(bytes);
    if (!info) return info.Failure();
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return Error{"QOI file too large"};
    qoi_desc description{};
    const Memory decoded(qoi_decode(bytes.data(), static_cast<int>(bytes.size()), &description, 4));
    if (!decoded) return Error{"damaged QOI picture"};
    Picture picture{*info, alpha, {}};
    const auto* const pixels = static_cast<const std::uint8_t*>(decoded.get());
    // The library takes the size from the same header and was asked for 4 channels, so its buffer
    // holds exactly this many bytes.
    picture.pixels.assign(pixels, pixels + static_cast<std::size_t>(info->width) * info->height * 4);
    if (alpha == Alpha::kPremultiplied) PremultiplyAlpha(picture.pixels);
    return picture;
}

}  // namespace velmora::media
