// A picture on the canvas: a sprite, whole or sliced, or, without one, a plain colour (overlays, bars). Tinted by a
// colour whose alpha fades it. Taps land on it unless it is told otherwise.
#pragma once

#include "platform/engine/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/sprite.h"

namespace velmora::ui {

class Image : public engine::Graphic, public LayoutSource {
public:
    enum class Type {
        kSimple,
        // The borders keep their size and the middle stretches.
        kSliced,
        // Shows only a share of the picture from its left edge: a loading bar.
        kFilled,
    };

    Image();

    const Sprite& CurrentSprite() const { return _sprite; }
    bool HasSprite() const { return !_sprite.IsEmpty(); }
    void SetSprite(Sprite sprite);
    void ClearSprite();

    engine::Color Tint() const { return _tint; }
    void SetTint(engine::Color tint);
    float Alpha() const { return _tint.a; }
    void SetAlpha(float alpha);
    // Laid over the tint by a control to show its state, pressed or disabled, so that fades of the tint stay apart.
    void SetStateTint(engine::Color tint);
    engine::Color StateTint() const { return _stateTint; }

    Type ImageType() const { return _type; }
    void SetType(Type type);
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float share);
    // Drawn at the sprite's proportions, as large as fits the rectangle.
    void SetPreserveAspect(bool preserve);
    // Canvas units for each pixel of a sliced sprite's borders.
    void SetBordersScale(float scale);
    // The rectangle takes the sprite's size in pixels, one canvas unit each.
    void SetNativeSize();

    float PreferredWidth() const override;
    float PreferredHeight(float width) const override;
    void Draw(const engine::DrawState& state) override;
    float Opacity() const override { return _tint.a; }

private:
    engine::Rect AspectRect(engine::Rect rect) const;

    Sprite _sprite;
    engine::Color _tint = engine::kWhite;
    engine::Color _stateTint = engine::kWhite;
    Type _type = Type::kSimple;
    float _fillAmount = 1;
    float _bordersScale = 1;
    bool _preserveAspect = false;
};

}  // namespace velmora::ui
