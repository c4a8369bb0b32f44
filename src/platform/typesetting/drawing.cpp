/*
 * Draws a layout in two passes: the first rasterises each visible run and grows a rectangle around
 * them all, the second blends the runs into one buffer of that size. The runs must be kept between
 * the passes, because the buffer's size and origin are known only after the last one. Blending
 * follows layout order, so later runs lie over earlier ones.
 */
#include "platform/typesetting/drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::typesetting {
namespace {

constexpr int kChannels = 4;
constexpr float kOpaque = 255;

// A rasterised run with its top-left pixel, measured from the box's corner like Pixels::left and
// top.
struct Placed {
    Coverage coverage;
    Color color;
    int left = 0;
    int top = 0;
};

int Round(float value) {
    return static_cast<int>(std::lround(value));
}

void Blend(Pixels& pixels, const Placed& placed, float alpha) {
    const auto& coverage = placed.coverage;
    // Dividing by 255 here lets a coverage byte times the opacity give an alpha from 0 to 1.
    const float opacity = placed.color.a * alpha / kOpaque;
    // The loop bounds are in the run's own pixels and cut it to the buffer; a run at left -3 in a
    // buffer at 0 starts at its column 3. Without them a clipped layout would write outside the
    // bytes.
    const int firstX = std::max(0, pixels.left - placed.left);
    const int firstY = std::max(0, pixels.top - placed.top);
    const int endX = std::min(coverage.width, pixels.left + pixels.width - placed.left);
    const int endY = std::min(coverage.height, pixels.top + pixels.height - placed.top);
    for (int y = firstY; y < endY; ++y) {
        const auto* source = coverage.alpha.data() + static_cast<std::ptrdiff_t>(y) * coverage.width;
        auto* target = pixels.bytes.data() + static_cast<std::ptrdiff_t>(placed.top + y - pixels.top) * pixels.stride +
                       static_cast<std::ptrdiff_t>(placed.left - pixels.left) * kChannels;
        for (int x = firstX; x < endX; ++x) {
            if (source[x] == 0) continue;
            const float a = source[x] * opacity;
            const float keep = 1 - a;
            auto* pixel = target + static_cast<std::ptrdiff_t>(x) * kChannels;
            // The fourth channel is 1, so one formula serves colour and alpha and the result is
            // premultiplied. At an alpha of 0.2 over an opaque pixel, alpha becomes 51 + 204 =
            // 255.
            const float channels[] = {placed.color.r, placed.color.g, placed.color.b, 1};
            for (int c = 0; c < kChannels; ++c) {
                pixel[c] = static_cast<std::uint8_t>(std::lround(channels[c] * a * kOpaque + pixel[c] * keep));
            }
        }
    }
}

}  // namespace

Pixels Draw(FontRegistry& fonts, const Layout& layout, float scale, float alpha) {
    std::vector<Placed> placed;
    // The extremes are starting values that the first placed run replaces; with no run they
    // remain, and the empty test below returns before they are subtracted.
    int left = std::numeric_limits<int>::max();
    int top = left;
    int right = std::numeric_limits<int>::min();
    int bottom = right;
    for (const auto& line : layout.lines) {
        for (const auto& run : line.runs) {
            if (std::ranges::all_of(run.text, [](char c) { return c == ' '; })) continue;
            Coverage coverage = fonts.Rasterise(run.face, run.size * scale, run.text);
            if (coverage.width == 0 || coverage.height == 0) continue;
            // Whole-pixel positions match the rasterised glyph grid. With x 10, scale 1.5 and
            // originX 1 the image starts at 14, which puts the pen at 15.
            const int x = Round(run.x * scale) - coverage.originX;
            const int y = Round(run.baseline * scale) - coverage.ascent;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + coverage.width);
            bottom = std::max(bottom, y + coverage.height);
            placed.push_back({std::move(coverage), run.color, x, y});
        }
    }
    if (layout.overflow == Overflow::kClip) {
        left = std::max(left, 0);
        top = std::max(top, 0);
        // An unbounded side is infinite and has no int value, so it is not cut.
        if (std::isfinite(layout.box.width)) right = std::min(right, Round(layout.box.width * scale));
        if (std::isfinite(layout.box.height)) bottom = std::min(bottom, Round(layout.box.height * scale));
    }
    Pixels pixels;
    // Clipping can leave no area even when runs were placed.
    if (placed.empty() || right <= left || bottom <= top) return pixels;
    pixels.left = left;
    pixels.top = top;
    pixels.width = right - left;
    pixels.height = bottom - top;
    pixels.stride = pixels.width * kChannels;
    pixels.bytes.assign(static_cast<std::size_t>(pixels.stride) * pixels.height, 0);
    for (const auto& run : placed) Blend(pixels, run, alpha);
    return pixels;
}

}  // namespace velmora::typesetting
