/*
 * Draws quads, nine-slices and clips through one SDL renderer, turning canvas units with y up into
 * pixels with y down. Draw, Fill and PushClip share ToPixels, which follows either the height of
 * the render texture or the letterboxed viewport. UpdateViewport computes that viewport from the
 * output size, so it has to run after a resize and before the next drawing. The device and the
 * stack of clips are the shared state; without a renderer the drawing calls do nothing.
 */
#include "platform/engine/renderer.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_image.h>

#include "platform/engine/device.h"
#include "platform/system/log.h"

namespace velmora::engine {
namespace device {

Device& Get() {
    static Device device;
    return device;
}

void UpdateViewport() {
    Device& device = Get();
    if (!device.renderer) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(device.renderer, &width, &height);
    renderer::Viewport& viewport = device.viewport;
    viewport.windowWidth = width;
    viewport.windowHeight = height;
    // The smaller ratio keeps the whole canvas visible, and the rest becomes equal bars. An output
    // of 1080 × 2400 gives min(1, 1.25) = 1, so left is 0 and top is 240.
    viewport.pixelsPerUnit = std::min(static_cast<float>(width) / 1080.0f, static_cast<float>(height) / 1920.0f);
    viewport.left = (static_cast<float>(width) - 1080.0f * viewport.pixelsPerUnit) / 2;
    viewport.top = (static_cast<float>(height) - 1920.0f * viewport.pixelsPerUnit) / 2;
}

}  // namespace device

namespace renderer {
namespace {

// In target pixels. Each entry is already intersected with those below it, so the last one alone
// is the clip in force.
std::vector<SDL_Rect> clips;

// Canvas units (y up) to target pixels (y down).
SDL_FRect ToPixels(const Rect& rect) {
    const device::Device& device = device::Get();
    // On a render texture one unit is one pixel, with no letterbox offset; only y is flipped.
    if (device.targetHeight > 0)
        return {rect.x, static_cast<float>(device.targetHeight) - rect.Top(), rect.width, rect.height};
    const Viewport& v = device.viewport;
    // The upper edge of the rectangle becomes SDL's y. At 0.5 pixels per unit and no bars, a
    // rectangle with its top at 1820 starts at pixel row 50.
    return {v.left + rect.x * v.pixelsPerUnit, v.top + (1920.0f - rect.Top()) * v.pixelsPerUnit,
            rect.width * v.pixelsPerUnit, rect.height * v.pixelsPerUnit};
}

void Tint(SDL_Texture* texture, Color tint) {
    // Premultiplied pixels take the tint's alpha through all four channels.
    const auto channel = [](float value) {
        return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    const float a = std::clamp(tint.a, 0.0f, 1.0f);
    // Ordinary blending multiplies the colour by alpha itself, so scaling it here too would darken
    // it twice. In the other case white at alpha 0.5 becomes 128 in all four channels.
    if (device::Get().premultiplied == SDL_BLENDMODE_BLEND) {
        SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
    } else {
        SDL_SetTextureColorMod(texture, channel(tint.r * a), channel(tint.g * a), channel(tint.b * a));
    }
    SDL_SetTextureAlphaMod(texture, channel(a));
}

}  // namespace

bool IsReady() {
    return device::Get().renderer != nullptr;
}
const Viewport& CurrentViewport() {
    return device::Get().viewport;
}
float PixelScale() {
    return device::Get().viewport.pixelsPerUnit;
}

Vec2 WindowToCanvas(float x, float y) {
    const Viewport& v = device::Get().viewport;
    // The inverse of ToPixels for the window. Points on the letterbox bars come out beyond 0 to
    // 1080 or 0 to 1920.
    return {(x - v.left) / v.pixelsPerUnit, 1920.0f - (y - v.top) / v.pixelsPerUnit};
}

void Draw(const Texture& texture, const Rect& target, Color tint, std::optional<Rect> source, bool flipX) {
    SDL_Renderer* renderer = device::Get().renderer;
    if (!renderer || tint.a <= 0 || target.IsEmpty()) return;
    auto* handle = static_cast<SDL_Texture*>(texture.Handle());
    // The tint is state kept on the SDL texture, so it is set anew before each copy; otherwise the
    // last one would carry over.
    Tint(handle, tint);
    const SDL_FRect destination = ToPixels(target);
    SDL_Rect from{0, 0, texture.Width(), texture.Height()};
    if (source)
        from = {static_cast<int>(std::lround(source->x)), static_cast<int>(std::lround(source->y)),
                static_cast<int>(std::lround(source->width)), static_cast<int>(std::lround(source->height))};
    SDL_RenderCopyExF(renderer, handle, &from, &destination, 0, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void DrawNineSlice(const Texture& texture, const Rect& target, Borders borders, float scale, Color tint) {
    if (borders.IsZero()) return Draw(texture, target, tint);
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    // Borders shrink together when the target is too small to hold them.
    float left = borders.left * scale, right = borders.right * scale;
    float bottom = borders.bottom * scale, top = borders.top * scale;
    if (left + right > target.width && left + right > 0) {
        // Two borders of 40 in a target 60 wide give k = 0.75, so each takes 30 and the middle
        // column is left with no width.
        const float k = target.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > target.height && bottom + top > 0) {
        const float k = target.height / (bottom + top);
        bottom *= k, top *= k;
    }
    const float xs[] = {target.x, target.x + left, target.Right() - right, target.Right()};
    const float ys[] = {target.y, target.y + bottom, target.Top() - top, target.Top()};
    // The source cuts use the unscaled borders, in texture pixels; only the target cuts use the
    // scaled and shrunk ones.
    const float us[] = {0, borders.left, w - borders.right, w};
    // Row 0 is the bottom row on the canvas, so it starts from the last texture rows, and vs falls
    // as ys rises.
    const float vs[] = {h, h - borders.bottom, borders.top, 0};  // texture rows run downwards
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect part{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            const Rect from{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
            if (part.IsEmpty() || from.IsEmpty()) continue;
            Draw(texture, part, tint, from);
        }
    }
}

void Fill(const Rect& target, Color color) {
    SDL_Renderer* renderer = device::Get().renderer;
    if (!renderer || color.a <= 0) return;
    const auto channel = [](float value) {
        return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    // The colour is passed unmultiplied, so this needs ordinary alpha blending whatever mode the
    // textures use.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    const SDL_FRect rect = ToPixels(target);
    SDL_RenderFillRectF(renderer, &rect);
}

void PushClip(const Rect& canvasRect) {
    SDL_Renderer* renderer = device::Get().renderer;
    if (!renderer) return;
    const SDL_FRect f = ToPixels(canvasRect);
    // Rounds outwards so that partly covered pixels stay inside: 10.4 to 20.2 becomes 10 to 21, a
    // width of 11.
    SDL_Rect rect{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
                  static_cast<int>(std::ceil(f.x + f.w) - std::floor(f.x)),
                  static_cast<int>(std::ceil(f.y + f.h) - std::floor(f.y))};
    if (!clips.empty()) {
        SDL_Rect both;
        // Clips that don't overlap are stored as empty, which keeps whatever is nested inside them
        // empty too.
        if (!SDL_IntersectRect(&clips.back(), &rect, &both)) both = {0, 0, 0, 0};
        rect = both;
    }
    clips.push_back(rect);
    // An empty clip would switch clipping off, so it is made one pixel outside the target instead.
    SDL_Rect applied = rect.w > 0 && rect.h > 0 ? rect : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer, &applied);
}

void PopClip() {
    SDL_Renderer* renderer = device::Get().renderer;
    if (!renderer || clips.empty()) return;
    clips.pop_back();
    if (clips.empty()) {
        SDL_RenderSetClipRect(renderer, nullptr);
    } else {
        SDL_Rect applied = clips.back().w > 0 && clips.back().h > 0 ? clips.back() : SDL_Rect{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer, &applied);
    }
}

std::vector<std::uint8_t> ReadPixels(int width, int height) {
    const device::Device& device = device::Get();
    // Starts zeroed, and is returned like that when there is no renderer.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (!device.renderer) return pixels;
    const Viewport& v = device.viewport;
    // Reads just the canvas area, leaving out the letterbox bars.
    SDL_Rect area{static_cast<int>(v.left), static_cast<int>(v.top), static_cast<int>(1080 * v.pixelsPerUnit),
                  static_cast<int>(1920 * v.pixelsPerUnit)};
    std::vector<std::uint8_t> full(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * 4);
    SDL_RenderReadPixels(device.renderer, &area, SDL_PIXELFORMAT_ABGR8888, full.data(), area.w * 4);
    // Nearest-pixel scaling to the requested size.
    for (int y = 0; y < height; ++y) {
        // With 960 rows read and 480 asked for, output row 10 takes row 20.
        const int sy = std::min(area.h - 1, y * area.h / height);
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(area.w - 1, x * area.w / width);
            const std::size_t from = (static_cast<std::size_t>(sy) * area.w + sx) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * width + x) * 4;
            std::copy_n(full.begin() + static_cast<long>(from), 4, pixels.begin() + static_cast<long>(to));
            // The alpha of the target is dropped, so the picture is opaque.
            pixels[to + 3] = 255;
        }
    }
    return pixels;
}

bool SaveScreenshot(const std::filesystem::path& file, int width, int height) {
    std::vector<std::uint8_t> pixels = ReadPixels(width, height);
    // The surface borrows the memory of `pixels`, which must outlive it; freeing the surface
    // leaves the vector alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!saved) log::Error("{}: {}", file.string(), IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace renderer
}  // namespace velmora::engine
