/*
 * Draws a sprite in the world and tells where it lies and whether a point hits it. Drawing and hit
 * tests both start from Bounds, which turns pixels into world units, and go through the main
 * camera to the canvas. A new picture, tint or flip marks the stage as changed.
 */
#include "platform/ui/sprite_renderer.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/stage.h"
#include "platform/ui/sprite_drawing.h"

namespace velmora::ui {

void SpriteRenderer::SetSprite(Sprite sprite) {
    _sprite = std::move(sprite);
    engine::Stage::Get().MarkChanged();
}

void SpriteRenderer::SetTint(engine::Color tint) {
    // Setting the same tint again does not mark the stage.
    if (tint == _tint) return;
    _tint = tint;
    engine::Stage::Get().MarkChanged();
}

void SpriteRenderer::SetAlpha(float alpha) {
    SetTint(_tint.WithAlpha(alpha));
}

void SpriteRenderer::SetFlipX(bool flip) {
    _flipX = flip;
    engine::Stage::Get().MarkChanged();
}

void SpriteRenderer::SetSortingOrder(int order) {
    Owner().SetSortOrder(order);
}

engine::Rect SpriteRenderer::Bounds() const {
    const engine::Placement placement = Transform().WorldPlacement();
    const engine::Vec2 size = _sprite.Size() / engine::kPixelsPerUnit;
    // With the pivot at 0.5, 0.5, a picture of 2 by 1 units starts at -1, -0.5, so the pivot falls
    // on the origin.
    const engine::Rect local{-size.x * _sprite.pivot.x, -size.y * _sprite.pivot.y, size.x, size.y};
    engine::Rect world = placement.Apply(local);
    // A negative scale mirrors the rectangle; it still covers the same ground.
    if (world.width < 0) world = {world.x + world.width, world.y, -world.width, world.height};
    // A y of 3 with height -2 becomes a y of 1 with height 2.
    if (world.height < 0) world = {world.x, world.y + world.height, world.width, -world.height};
    return world;
}

engine::Rect SpriteRenderer::CanvasBounds() const {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->WorldToCanvas(Bounds()) : engine::Rect{};
}

void SpriteRenderer::Draw(const engine::DrawState& state) {
    engine::Color tint = _tint;
    tint.a *= state.alpha;
    if (tint.a <= 0 || _sprite.IsEmpty()) return;
    DrawSprite(_sprite, CanvasBounds(), tint, 1, _flipX);
}

bool SpriteRenderer::Hits(engine::Vec2 point) const {
    // The full rectangle counts, including transparent and trimmed parts.
    return CanvasBounds().Contains(point);
}

}  // namespace velmora::ui
