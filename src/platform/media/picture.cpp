#include "platform/media/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <mutex>

#include "platform/media/picture_format.h"
#include "platform/media/premultiply.h"
#include "platform/media/qoi_codec.h"

namespace velmora::media {
namespace {

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

struct Codec {
    const char* type;  // as the image library names it
    const char* name;
};

Error Failed(const Codec& codec, const char* what) {
    return Error{std::string(codec.name) + " picture " + what + ": " + SDL_GetError()};
}

// PNG and JPEG go through the image library, which reads them from memory.
Result<Picture> DecodeWithSdl(std::string_view bytes, const PictureInfo& header, Alpha alpha, const Codec& codec) {
    static std::once_flag loaded;
    std::call_once(loaded, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });

    SDL_RWops* const stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return Failed(codec, "cannot be read");
    Surface surface(IMG_LoadTyped_RW(stream, 1, codec.type));
    if (!surface) return Failed(codec, "is damaged");
    if (surface->w != header.width || surface->h != header.height) {
        return Error{std::string(codec.name) + " picture whose size differs from its header"};
    }
    // Pixels with a palette or a transparent colour key need a conversion of the whole surface.
    if (SDL_ISPIXELFORMAT_INDEXED(surface->format->format) || SDL_HasColorKey(surface.get())) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!surface) return Failed(codec, "cannot be converted");
    }
    const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format);

    Picture picture{header, alpha, {}};
    picture.pixels.resize(static_cast<std::size_t>(header.width) * header.height * 4);
    if (SDL_ConvertPixels(header.width, header.height, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), header.width * 4) != 0) {
        return Failed(codec, "cannot be converted");
    }
    if (alpha == Alpha::kPremultiplied && !opaque) PremultiplyAlpha(picture.pixels);
    return picture;
}

}  // namespace

Result<Picture> DecodePicture(std::string_view bytes, Alpha alpha) {
    const auto header = ReadPictureInfo(bytes);
    if (!header) return header.Failure();
    if (bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) return Error{"picture file too large"};
    switch (*DetectPictureFormat(bytes)) {
        case PictureFormat::kPng:
            return DecodeWithSdl(bytes, *header, alpha, {"PNG", "PNG"});
        case PictureFormat::kJpeg:
            return DecodeWithSdl(bytes, *header, alpha, {"JPG", "JPEG"});
        case PictureFormat::kQoi:
            return DecodeQoi(bytes, alpha);
    }
    return Error{"not a PNG, JPEG or QOI picture"};
}

}  // namespace velmora::media

#if defined(__SANITIZE_THREAD__)
// Sharing that libraries built without the thread sanitizer guard with locks of their own, which it cannot see: the
// media library's pixel formats, common to the surfaces of every thread, and the C library's time zone, which the
// archive library reads for every entry's time stamp.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libSDL2\nrace:tzset_internal\n";
}
#endif
