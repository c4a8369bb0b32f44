// A picture in the world, seen through the main camera: backgrounds and covers behind the interface. The sprite's
// pivot stands at the object's position, and its size is its pixels at 100 to a world unit, times the object's scale.
#pragma once

#include "platform/engine/graphic.h"
#include "platform/ui/sprite.h"

namespace velmora::ui {

class SpriteRenderer : public engine::Graphic {
public:
    const Sprite& CurrentSprite() const { return _sprite; }
    void SetSprite(Sprite sprite);

    engine::Color Tint() const { return _tint; }
    void SetTint(engine::Color tint);
    float Alpha() const { return _tint.a; }
    void SetAlpha(float alpha);
    void SetFlipX(bool flip);

    // World sprites are root objects of the world, drawn in this order (then in the order made).
    void SetSortingOrder(int order);

    // Where the picture lies, in world units.
    engine::Rect Bounds() const;

    void Draw(const engine::DrawState& state) override;
    bool Hits(engine::Vec2 point) const override;
    float Opacity() const override { return _tint.a; }

private:
    engine::Rect CanvasBounds() const;

    Sprite _sprite;
    engine::Color _tint = engine::kWhite;
    bool _flipX = false;
};

}  // namespace velmora::ui
