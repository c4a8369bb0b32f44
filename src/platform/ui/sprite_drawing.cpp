#include "platform/ui/sprite_drawing.h"

#include <algorithm>

#include "platform/engine/renderer.h"

namespace velmora::ui {

void DrawSprite(const Sprite& sprite, const engine::Rect& whole, engine::Color tint, float shownWidth, bool flipX) {
    if (!sprite.texture || sprite.IsEmpty()) return;
    const media::PixelRect& stored = sprite.stored;
    const float width = static_cast<float>(sprite.width), height = static_cast<float>(sprite.height);
    // The drawn part of the picture, in its pixels from the top left.
    const float left = static_cast<float>(stored.x);
    const float right =
        std::min(static_cast<float>(stored.x + stored.width), width * std::clamp(shownWidth, 0.0f, 1.0f));
    if (right <= left || stored.height <= 0) return;
    const float top = static_cast<float>(stored.y), bottom = static_cast<float>(stored.y + stored.height);
    const float unitsX = whole.width / width, unitsY = whole.height / height;
    const float fromLeft = flipX ? width - right : left;
    const engine::Rect target{whole.x + fromLeft * unitsX, whole.y + (height - bottom) * unitsY,
                              (right - left) * unitsX, (bottom - top) * unitsY};
    // In pixels of the texture, which may hold the stored part at a smaller size.
    const float texelsX = static_cast<float>(sprite.texture->Width()) / static_cast<float>(stored.width);
    const float texelsY = static_cast<float>(sprite.texture->Height()) / static_cast<float>(stored.height);
    const engine::Rect source{0, 0, (right - left) * texelsX, (bottom - top) * texelsY};
    engine::renderer::Draw(*sprite.texture, target, tint, source, flipX);
}

}  // namespace velmora::ui
