/*
 * Draws laid-out text into pixel buffers and examines the bytes for place, colour, strength and
 * clipping. Text goes through Lay, which works in canvas units, and then through Draw, which
 * multiplies by a scale and returns pixels with their offset from the box's corner. FindInk
 * reduces such a buffer to the bounds of its stronger pixels, which the tests compare with the
 * layout's own numbers.
 */
#include "platform/typesetting/drawing.h"

#include <gmock/gmock.h>

#include "typesetter_fixture.h"

namespace velmora::typesetting {
namespace {

constexpr int kChannels = 4;

struct Ink {
    int left = 0, top = 0, right = 0, bottom = 0;  // in pixels from the box's corner, exclusive at the far ends
    int count = 0;
    int maxAlpha = 0;
    bool premultipliedRed = true;
};

// Where the drawn pixels have some strength.
Ink FindInk(const Pixels& pixels) {
    // The bounds start inside out so that the first strong pixel sets all four. Without one they
    // stay meaningless, and count is what tells that nothing was found.
    Ink ink{pixels.width, pixels.height, 0, 0};
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            // Rows are stride bytes apart, and each pixel is red, green, blue, alpha.
            const auto* pixel = &pixels.bytes[y * pixels.stride + x * kChannels];
            // Taken before the threshold, so that faint pixels count towards the maximum too.
            ink.maxAlpha = std::max<int>(ink.maxAlpha, pixel[3]);
            // Soft edges below about half strength are left out of the bounds and of the colour
            // check.
            if (pixel[3] < 128) continue;
            // In premultiplied form pure red has its red equal to its alpha, whatever the
            // strength. The flag also stays true when no pixel passes the threshold.
            ink.premultipliedRed = ink.premultipliedRed && pixel[0] == pixel[3] && pixel[1] == 0 && pixel[2] == 0;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
            ++ink.count;
        }
    }
    // From buffer to box coordinates: with the buffer starting at -10, ink in column 12 lies at 2.
    ink.left += pixels.left;
    ink.right += pixels.left;
    ink.top += pixels.top;
    ink.bottom += pixels.top;
    return ink;
}

Style Red() {
    Style style;
    style.size = 80;
    style.color = {1, 0, 0, 1};
    style.horizontal = HorizontalAlignment::kCenter;
    style.vertical = VerticalAlignment::kMiddle;
    return style;
}

TEST(Drawing, RunsAreDrawnInTheirColourWhereTheLayoutPutsThem) {
    auto& typesetter = SharedTypesetter();
    const auto layout = typesetter.Lay("ПРИВЕТ", Red(), {1080, 400});
    const auto& line = layout->lines[0];
    // At a scale of 1 pixels and canvas units agree, so the ink can be held directly against the
    // line's numbers.
    const Ink ink = FindInk(typesetter.Draw(*layout, 1));
    // Within the letters' advances, less their side bearings; capitals stand on the baseline and reach about 0.7 of
    // the size above it.
    const float bearing = 0.12f * 80;
    EXPECT_GE(ink.left, line.x);
    EXPECT_LE(ink.left, line.x + bearing);
    EXPECT_LE(ink.right, line.x + line.width + 1);
    EXPECT_GE(ink.right, line.x + line.width - bearing);
    EXPECT_NEAR(ink.bottom, line.baseline, 2);
    EXPECT_NEAR(ink.top, line.baseline - 0.72f * 80, 2);

    // Bounds are expected to grow with the scale: an edge at 300 belongs near 411 at 1.37, give or
    // take two pixels of rounding.
    for (const float scale : {0.5f, 1.0f, 1.37f}) {
        const Pixels pixels = typesetter.Draw(*layout, scale);
        ASSERT_EQ(pixels.stride, pixels.width * kChannels);
        ASSERT_EQ(pixels.bytes.size(), static_cast<std::size_t>(pixels.stride * pixels.height));
        const Ink scaled = FindInk(pixels);
        EXPECT_TRUE(scaled.premultipliedRed) << scale;
        // Sharp: the stems are solid at every scale.
        EXPECT_EQ(scaled.maxAlpha, 255) << scale;
        // The same place on the canvas, whatever the window.
        EXPECT_NEAR(scaled.left, ink.left * scale, 2) << scale;
        EXPECT_NEAR(scaled.right, ink.right * scale, 2) << scale;
        EXPECT_NEAR(scaled.top, ink.top * scale, 2) << scale;
        EXPECT_NEAR(scaled.bottom, ink.bottom * scale, 2) << scale;
    }
}

TEST(Drawing, OverallAlphaAndColourAlphaMultiply) {
    auto& typesetter = SharedTypesetter();
    Style style = Red();
    style.color.a = 0.5f;
    const auto layout = typesetter.Lay("Ш", style, {1080, 400});
    const Pixels pixels = typesetter.Draw(*layout, 1, 0.5f);
    int maxAlpha = 0;
    // Starts at the first alpha byte and steps by whole pixels; i - 3 is the same pixel's red.
    for (std::size_t i = 3; i < pixels.bytes.size(); i += kChannels) {
        maxAlpha = std::max<int>(maxAlpha, pixels.bytes[i]);
        EXPECT_EQ(pixels.bytes[i - 3], pixels.bytes[i]);
    }
    // 0.5 of the colour times 0.5 overall is a quarter, and 255 / 4 is about 64.
    EXPECT_NEAR(maxAlpha, 64, 1);
}

TEST(Drawing, ClippedTextStaysInsideItsBox) {
    auto& typesetter = SharedTypesetter();
    Style style = Red();
    style.wrap = false;
    style.overflow = Overflow::kClip;
    const Box box{200, 50};
    const Pixels clipped = typesetter.Draw(*typesetter.Lay("Очень длинная строка", style, box), 2);
    EXPECT_GE(clipped.left, 0);
    EXPECT_GE(clipped.top, 0);
    // The box of 200 by 50 is 400 by 100 pixels at a scale of 2.
    EXPECT_LE(clipped.left + clipped.width, 400);
    EXPECT_LE(clipped.top + clipped.height, 100);
    // An empty buffer would pass the bounds above as well, so some ink must be left.
    EXPECT_GT(FindInk(clipped).count, 0);

    style.overflow = Overflow::kOverflow;
    const Pixels overflowing = typesetter.Draw(*typesetter.Lay("Очень длинная строка", style, box), 2);
    // Centred text that is too wide sticks out on both sides, which makes the buffer's left
    // negative.
    EXPECT_LT(overflowing.left, 0);
    EXPECT_GT(overflowing.left + overflowing.width, 400);
}

TEST(Drawing, NothingToShowDrawsNothing) {
    auto& typesetter = SharedTypesetter();
    for (const char* text : {"", " \n "}) {
        const Pixels pixels = typesetter.Draw(*typesetter.Lay(text, Red(), {1080, 400}), 1);
        EXPECT_EQ(FindInk(pixels).count, 0) << text;
    }
}

}  // namespace
}  // namespace velmora::typesetting
