/*
 * Keeps a sprite with two tints and draws it into the object's canvas rectangle. Setters store a
 * value and mark the stage as changed; the tints and the fill share do so only when the value
 * differs. Draw multiplies both tints and the inherited alpha, then fills a plain rectangle,
 * slices the sprite, or fits it through AspectRect.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/engine/renderer.h"
#include "platform/engine/stage.h"
#include "platform/ui/sprite_drawing.h"

namespace velmora::ui {
namespace {

void Changed() {
    engine::Stage::Get().MarkChanged();
}

}  // namespace

Image::Image() {
    SetHitTarget(true);
}

void Image::SetSprite(Sprite sprite) {
    _sprite = std::move(sprite);
    Changed();
}

void Image::ClearSprite() {
    SetSprite({});
}

void Image::SetTint(engine::Color tint) {
    if (tint == _tint) return;
    _tint = tint;
    Changed();
}

void Image::SetAlpha(float alpha) {
    SetTint(_tint.WithAlpha(alpha));
}

void Image::SetStateTint(engine::Color tint) {
    if (tint == _stateTint) return;
    _stateTint = tint;
    Changed();
}

void Image::SetType(Type type) {
    _type = type;
    Changed();
}

void Image::SetFillAmount(float share) {
    share = std::clamp(share, 0.0f, 1.0f);
    if (share == _fillAmount) return;
    _fillAmount = share;
    Changed();
}

void Image::SetPreserveAspect(bool preserve) {
    _preserveAspect = preserve;
    Changed();
}

void Image::SetBordersScale(float scale) {
    _bordersScale = scale;
    Changed();
}

void Image::SetNativeSize() {
    if (!HasSprite()) return;
    Transform().SetWidth(static_cast<float>(_sprite.width));
    Transform().SetHeight(static_cast<float>(_sprite.height));
}

float Image::PreferredWidth() const {
    return static_cast<float>(_sprite.width);
}

float Image::PreferredHeight(float /*width*/) const {
    return static_cast<float>(_sprite.height);
}

// Shrinks one side and shares the spare room by the pivot. A 200 by 100 sprite has ratio 2; in a
// 300 by 100 rectangle, at 3, the width becomes 200 and a pivot of 0.5 moves x by 50.
engine::Rect Image::AspectRect(engine::Rect rect) const {
    if (!_preserveAspect || !HasSprite() || rect.IsEmpty()) return rect;
    const float ratio = static_cast<float>(_sprite.width) / static_cast<float>(_sprite.height);
    const engine::Vec2 pivot = Transform().Pivot();
    if (rect.width / rect.height > ratio) {
        const float width = rect.height * ratio;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    } else {
        const float height = rect.width / ratio;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    }
    return rect;
}

void Image::Draw(const engine::DrawState& state) {
    engine::Color tint = _tint * _stateTint;
    tint.a *= state.alpha;
    if (tint.a <= 0) return;
    const engine::Rect rect = CanvasRect();
    // The share counts only for kFilled; other types show the whole, whatever it was set to.
    const float shown = _type == Type::kFilled ? _fillAmount : 1;
    if (!HasSprite()) {
        engine::renderer::Fill({rect.x, rect.y, rect.width * shown, rect.height}, tint);
    } else if (_type == Type::kSliced && _sprite.texture) {
        engine::renderer::DrawNineSlice(*_sprite.texture, rect, _sprite.borders, _bordersScale, tint);
    } else {
        // Also takes a sliced image whose sprite has no texture. Proportions are kept here alone:
        // slices take the whole rectangle.
        DrawSprite(_sprite, AspectRect(rect), tint, shown);
    }
}

}  // namespace velmora::ui
