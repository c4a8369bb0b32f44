/*
 * Draws the chosen share of a texture over the whole rectangle, without keeping its proportions.
 * The setters mark the stage as changed, and Draw reads their values.
 */
#include "platform/ui/raw_image.h"

#include "platform/engine/renderer.h"
#include "platform/engine/stage.h"

namespace velmora::ui {

RawImage::RawImage() {
    SetHitTarget(true);
}

void RawImage::SetTexture(std::shared_ptr<const engine::Texture> texture) {
    _texture = std::move(texture);
    engine::Stage::Get().MarkChanged();
}

void RawImage::SetUvRect(engine::Rect uv) {
    _uvRect = uv;
    engine::Stage::Get().MarkChanged();
}

void RawImage::SetTint(engine::Color tint) {
    if (tint == _tint) return;
    _tint = tint;
    engine::Stage::Get().MarkChanged();
}

void RawImage::SetAlpha(float alpha) {
    SetTint(_tint.WithAlpha(alpha));
}

void RawImage::Draw(const engine::DrawState& state) {
    if (!_texture) return;
    engine::Color tint = _tint;
    tint.a *= state.alpha;
    // The share is measured from the bottom but the source from the top, so the vertical axis is
    // flipped: the lower half, y 0 and height 0.5, of a 200-pixel texture starts at row 100.
    const float width = static_cast<float>(_texture->Width()), height = static_cast<float>(_texture->Height());
    // Texture rows run downwards.
    const engine::Rect source{_uvRect.x * width, (1 - _uvRect.Top()) * height, _uvRect.width * width,
                              _uvRect.height * height};
    engine::renderer::Draw(*_texture, CanvasRect(), tint, source);
}

}  // namespace velmora::ui
