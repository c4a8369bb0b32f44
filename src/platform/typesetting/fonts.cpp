/*
 * Opens typefaces through SDL_ttf, measures text and rasterises it to coverage. Measurements come
 * from one large reference size and are returned per pixel of font size, so callers multiply them
 * by the size they want; rasterising opens the font near the real size. Both take their fonts from
 * one bounded cache, which closes the font used longest ago when it is full.
 */
#include "platform/typesetting/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/system/log.h"
#include "platform/text/utf8.h"
#include "platform/typesetting/bounded_cache.h"

namespace velmora::typesetting {
namespace {

// SDL_ttf takes whole points; at this many dots per inch a point is a quarter of a pixel.
constexpr int kQuartersPerPixel = 4;
// This is 18: a size of 50 points is 50 * 18 / 72 = 12.5 pixels.
constexpr unsigned kQuarterPixelDpi = 72 / kQuartersPerPixel;
// A large size keeps the rounding in SDL_ttf's whole-pixel results small, and dividing by a power
// of two is exact in a float.
constexpr float kReferencePixels = 256;
// Counts pairs of face and size, so one face at many sizes can fill the cache.
constexpr std::size_t kOpenFontLimit = 32;

// Indexed by FaceIndex.
constexpr std::array<std::string_view, kFaceCount> kFiles{
    "PTS55F.ttf", "PTS56F.ttf", "PTS75F.ttf", "PTS76F.ttf",  // sans: regular, italic, bold, bold italic
    "PTF55F.ttf", "PTF56F.ttf", "PTF75F.ttf", "PTF76F.ttf",  // serif
};

class TtfLibrary {
public:
    // SDL_ttf counts its users, so each registry holds one count of its own.
    TtfLibrary() {
        // When this throws, the destructor does not run, so a failed start is not matched by a
        // TTF_Quit.
        if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    }
    ~TtfLibrary() { TTF_Quit(); }
    // A copy would call TTF_Quit a second time for a single TTF_Init.
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
};

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontHandle = std::unique_ptr<TTF_Font, FontCloser>;

struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// The size is a whole number of quarter pixels, so equality is exact and nearly equal sizes share
// one open font.
struct FontKey {
    std::size_t face;
    int quarterPixels;

    bool operator==(const FontKey&) const = default;
};

struct FontKeyHash {
    std::size_t operator()(const FontKey& key) const {
        std::size_t seed = key.face;
        CombineHash(seed, key.quarterPixels);
        return seed;
    }
};

// 12.3 pixels become 49 quarters, or 12.25 pixels. The minimum of 1 keeps tiny sizes from rounding
// to zero.
int QuarterPixels(float pixelSize) {
    return std::max(1, static_cast<int>(std::lround(pixelSize * kQuartersPerPixel)));
}

// Gives each face a file that exists, or throws when there is none at all. A missing face takes
// the regular one of its family, and failing that the first file found.
std::array<std::filesystem::path, kFaceCount> FindFiles(const std::filesystem::path& folder) {
    std::array<std::filesystem::path, kFaceCount> files;
    std::array<bool, kFaceCount> found{};
    for (std::size_t i = 0; i < kFaceCount; ++i) {
        files[i] = folder / kFiles[i];
        found[i] = std::filesystem::is_regular_file(files[i]);
    }
    const auto any = std::find(found.begin(), found.end(), true);
    if (any == found.end()) throw std::runtime_error("No typeface found in " + folder.string());
    const auto& anyFile = files[any - found.begin()];
    for (std::size_t i = 0; i < kFaceCount; ++i) {
        if (found[i]) continue;
        // Faces are numbered in fours with the regular one first: 6, serif bold, leads to 4.
        const std::size_t regular = i - i % 4;
        const auto standIn = found[regular] ? files[regular] : anyFile;
        // Logged before the assignment, while files[i] still names the missing file.
        log::Warning("Typeface {} is missing; {} stands in for it", files[i].string(), standIn.filename().string());
        files[i] = standIn;
    }
    return files;
}

}  // namespace

struct FontRegistry::Fonts {
    // Must stay the first member: members are destroyed in reverse order, so the cached fonts are
    // closed before TTF_Quit runs.
    TtfLibrary library;
    std::array<std::filesystem::path, kFaceCount> files;
    BoundedCache<FontKey, FontHandle, FontKeyHash> open{kOpenFontLimit};
    std::array<std::optional<VerticalMetrics>, kFaceCount> vertical;

    // The pointer is borrowed from the cache. Opening another face or size may evict and close the
    // font, so use it before the next Open and do not store it.
    TTF_Font* Open(Face face, int quarterPixels) {
        const std::size_t index = FaceIndex(face);
        return open
            .Get({index, quarterPixels},
                 [&] {
                     FontHandle font(
                         TTF_OpenFontDPI(files[index].c_str(), quarterPixels, kQuarterPixelDpi, kQuarterPixelDpi));
                     // Throwing inside the maker leaves the fonts already cached untouched.
                     if (!font) throw std::runtime_error(files[index].string() + ": " + TTF_GetError());
                     // Light hinting keeps advances unrounded, so widths scale with the size.
                     TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
                     return font;
                 })
            .get();
    }

    TTF_Font* Reference(Face face) { return Open(face, QuarterPixels(kReferencePixels)); }
};

// Fonts starts SDL_ttf before the files are looked up; if that lookup throws, the member is
// destroyed and the library is released again.
FontRegistry::FontRegistry(const std::filesystem::path& folder) : _fonts(std::make_unique<Fonts>()) {
    _fonts->files = FindFiles(folder);
}

// Destroying Fonts needs its full definition, so the destructor is defined below it.
FontRegistry::~FontRegistry() = default;

VerticalMetrics FontRegistry::Vertical(Face face) {
    // A reference into the table, so the result is computed once for each face and outlives the
    // eviction of the reference font.
    auto& metrics = _fonts->vertical[FaceIndex(face)];
    if (!metrics) {
        TTF_Font* font = _fonts->Reference(face);
        // SDL_ttf gives the descent as a negative number below the baseline; the minus makes it a
        // positive distance.
        metrics = VerticalMetrics{static_cast<float>(TTF_FontAscent(font)) / kReferencePixels,
                                  static_cast<float>(-TTF_FontDescent(font)) / kReferencePixels,
                                  static_cast<float>(TTF_FontLineSkip(font)) / kReferencePixels};
    }
    return *metrics;
}

// A text 640 pixels wide at the reference size gives 2.5, which is 50 pixels at size 20. The copy
// into a string supplies the terminating NUL that SDL_ttf needs.
float FontRegistry::Width(Face face, std::string_view text) {
    if (text.empty()) return 0;
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(_fonts->Reference(face), std::string(text).c_str(), &width, &height);
    return static_cast<float>(width) / kReferencePixels;
}

// Measures one character alone, without kerning against its neighbours, in the same unit as Width.
float FontRegistry::Advance(Face face, char32_t character) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(_fonts->Reference(face), character, &minX, &maxX, &minY, &maxY, &advance);
    return static_cast<float>(advance) / kReferencePixels;
}

// A font that cannot be opened throws, while a failed render or conversion returns the Coverage as
// constructed. The colour is left to the caller: text is drawn in white and only its alpha is
// kept.
Coverage FontRegistry::Rasterise(Face face, float pixelSize, std::string_view text) {
    Coverage coverage;
    if (text.empty()) return coverage;
    TTF_Font* font = _fonts->Open(face, QuarterPixels(pixelSize));
    const SurfaceHandle drawn(TTF_RenderUTF8_Blended(font, std::string(text).c_str(), SDL_Color{255, 255, 255, 255}));
    if (!drawn) return coverage;
    // The fixed format puts alpha in the top byte of each 32-bit pixel, which the shift by 24
    // below relies on.
    const SurfaceHandle surface(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) return coverage;

    coverage.width = surface->w;
    coverage.height = surface->h;
    coverage.ascent = TTF_FontAscent(font);
    // SDL_ttf moves the whole text right by the ink that the first glyph puts left of the pen.
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    std::string_view rest = text;
    TTF_GlyphMetrics32(font, text::TakeFirst(rest), &minX, &maxX, &minY, &maxY, &advance);
    // With minX -2 the pen stands 2 pixels into the image, and Draw subtracts that to place it; a
    // first glyph that starts right of the pen gives 0.
    coverage.originX = std::max(0, -minX);

    coverage.alpha.resize(static_cast<std::size_t>(coverage.width) * coverage.height);
    SDL_LockSurface(surface.get());
    for (int y = 0; y < coverage.height; ++y) {
        // Rows are `pitch` bytes apart, which can exceed the pixels' width. The copy drops such
        // padding, as Blend steps through the coverage by its width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < coverage.width; ++x) {
            coverage.alpha[static_cast<std::size_t>(y) * coverage.width + x] = static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(surface.get());
    return coverage;
}

}  // namespace velmora::typesetting
