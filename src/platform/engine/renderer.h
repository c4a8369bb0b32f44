// Drawing: textured and plain quads, in canvas units with y up, on the window or on a render texture. Only the
// frame loop and the graphics call it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/texture.h"

namespace velmora::engine {

// The borders of a nine-slice picture, in pixels of its texture.
struct Borders {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

namespace renderer {

// Canvas units on the window: where the 1080 × 1920 canvas lies in window pixels, letterboxed.
struct Viewport {
    int windowWidth = 540;
    int windowHeight = 960;
    float pixelsPerUnit = 0.5f;
    float left = 0;
    float top = 0;
};

bool IsReady();
const Viewport& CurrentViewport();
// Window pixels per canvas unit: text is drawn at this scale to stay sharp.
float PixelScale();
Vec2 WindowToCanvas(float x, float y);

// `source` is in texture pixels with y down (the whole texture when empty); `target` in canvas units.
void Draw(const Texture& texture, const Rect& target, Color tint, std::optional<Rect> source = std::nullopt,
          bool flipX = false);
void DrawNineSlice(const Texture& texture, const Rect& target, Borders borders, float bordersScale, Color tint);
void Fill(const Rect& target, Color color);

// Clips what is drawn until the matching pop; nested clips intersect.
void PushClip(const Rect& canvasRect);
void PopClip();

// The last frame drawn, as straight RGBA bytes of the given size.
std::vector<std::uint8_t> ReadPixels(int width, int height);
// The last frame drawn, as a PNG file of the given size.
bool SaveScreenshot(const std::filesystem::path& file, int width, int height);

}  // namespace renderer
}  // namespace velmora::engine
