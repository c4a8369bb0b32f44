/*
 * Turns a horizontal pointer position into a value in a range and shows it through the anchors of
 * an optional fill and handle. Presses and drags share FollowPointer, and changes of value pass
 * through Set, which notifies only on a real change.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/stage.h"

namespace velmora::ui {

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetRange(float min, float max) {
    _min = min;
    // A reversed range collapses to the single value `min`, because the clamp in Set needs its
    // bounds in order.
    _max = std::max(min, max);
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

float Slider::NormalizedValue() const {
    // An empty range shows as 0 instead of dividing by zero.
    return _max > _min ? (_value - _min) / (_max - _min) : 0;
}

void Slider::SetFillRect(engine::Object& fill) {
    _fill = fill.Weak();
    ShowValue();
}

void Slider::SetHandleRect(engine::Object& handle) {
    _handle = handle.Weak();
    ShowValue();
}

void Slider::Set(float value, bool notify) {
    value = std::clamp(value, _min, _max);
    if (_wholeNumbers) value = std::round(value);
    if (value == _value) return;
    _value = value;
    ShowValue();
    if (notify) ValueChanged(_value);
}

void Slider::ShowValue() {
    const float share = NormalizedValue();
    const auto stretch = [](engine::Object* object, engine::Vec2 min, engine::Vec2 max) {
        if (!object) return;
        engine::RectTransform& rect = object->Transform();
        if (rect.AnchorMin() != min || rect.AnchorMax() != max) rect.SetAnchors(min, max);
    };
    // For a range of 0 to 10 and a value of 4, the fill covers the left 0.4 and both of the
    // handle's horizontal anchors sit at 0.4, so its own size sets its width.
    stretch(_fill.Get(), {0, 0}, {share, 1});
    stretch(_handle.Get(), {share, 0}, {share, 1});
    engine::Stage::Get().MarkChanged();
}

void Slider::FollowPointer(engine::Vec2 position) {
    if (!IsInteractable()) return;
    const engine::Object* handle = _handle.Get();
    const engine::Object* area = handle && handle->Parent() ? handle->Parent() : &Owner();
    const engine::Rect rect = area->Transform().WorldRect();
    if (rect.width <= 0) return;
    // The handle's width is not allowed for: in a range of 10 to 20, a pointer 50 along an area of
    // 200 gives a share of 0.25 and the value 12.5, or 13 in whole numbers.
    const float share = std::clamp((position.x - rect.x) / rect.width, 0.0f, 1.0f);
    Set(_min + (_max - _min) * share, true);
}

void Slider::OnPointerDown(const engine::PointerEvent& event) {
    FollowPointer(event.position);
}

void Slider::OnBeginDrag(const engine::PointerEvent& event) {
    FollowPointer(event.position);
}

void Slider::OnDrag(const engine::PointerEvent& event) {
    FollowPointer(event.position);
}

}  // namespace velmora::ui
