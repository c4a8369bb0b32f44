// The game's typefaces: opened from their files by face and pixel size, a bounded number kept open at a time.
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/typesetting/face.h"

namespace velmora::typesetting {

inline constexpr std::string_view kSystemFontFolder = "/usr/share/fonts/truetype/paratype";

// Per unit of size; the descent runs down from the baseline and is positive.
struct VerticalMetrics {
    float ascent = 0;
    float descent = 0;
    float lineSkip = 0;
};

// The coverage of a drawn piece of text, one byte a pixel, rows without padding.
struct Coverage {
    int width = 0;
    int height = 0;
    // Where the pen starts and the baseline runs, from the left and top edges.
    int originX = 0;
    int ascent = 0;
    std::vector<std::uint8_t> alpha;
};

class FontRegistry {
public:
    // A face whose file is missing is logged once and replaced by its family's regular face, else by any face found;
    // with none at all, this throws.
    explicit FontRegistry(const std::filesystem::path& folder = kSystemFontFolder);
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // Measurements are taken at a large size and divided down, so that they scale to any size alike.
    VerticalMetrics Vertical(Face face);
    // The advance of the shaped text, kerning included.
    float Width(Face face, std::string_view text);
    // The advance of one character alone.
    float Advance(Face face, char32_t character);

    // Anti-aliased, at the size (in pixels) at which it is shown.
    Coverage Rasterise(Face face, float pixelSize, std::string_view text);

private:
    struct Fonts;
    std::unique_ptr<Fonts> _fonts;
};

}  // namespace velmora::typesetting
