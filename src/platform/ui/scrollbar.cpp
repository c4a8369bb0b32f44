/*
 * Keeps a value and a handle size, both from 0 to 1, and shows them through the handle's anchors.
 * Presses and drags go through FollowPointer to Set, which notifies only when the clamped value
 * really changes; the scroll view uses the silent setter.
 */
#include "platform/ui/scrollbar.h"

#include <algorithm>

namespace velmora::ui {

void Scrollbar::SetValue(float value) {
    Set(value, true);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Scrollbar::SetSize(float size) {
    size = std::clamp(size, 0.0f, 1.0f);
    if (size == _size) return;
    _size = size;
    ShowValue();
}

void Scrollbar::SetHandleRect(engine::Object& handle) {
    _handle = handle.Weak();
    ShowValue();
}

void Scrollbar::Set(float value, bool notify) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == _value) return;
    _value = value;
    ShowValue();
    if (notify) ValueChanged(_value);
}

void Scrollbar::ShowValue() {
    engine::Object* handle = _handle.Get();
    if (!handle) return;
    // The value runs over the room that the handle leaves free: with a size of 0.25, value 1 spans
    // 0.75 to 1 and value 0.5 spans 0.375 to 0.625.
    const float bottom = _value * (1 - _size);
    const engine::Vec2 min{0, bottom}, max{1, bottom + _size};
    engine::RectTransform& rect = handle->Transform();
    if (rect.AnchorMin() != min || rect.AnchorMax() != max) rect.SetAnchors(min, max);
}

void Scrollbar::FollowPointer(engine::Vec2 position) {
    if (!IsInteractable()) return;
    const engine::Object* handle = _handle.Get();
    const engine::Object* area = handle && handle->Parent() ? handle->Parent() : &Owner();
    const engine::Rect rect = area->Transform().WorldRect();
    const float travel = rect.height * (1 - _size);
    // A handle that fills the bar has nowhere to go, and the division below would fail.
    if (travel <= 0) return;
    // Half the handle is taken off so that its middle comes to the pointer: on a bar of 200 with a
    // size of 0.25, a pointer 100 up gives (100 - 25) / 150 = 0.5.
    Set((position.y - rect.y - rect.height * _size / 2) / travel, true);
}

void Scrollbar::OnPointerDown(const engine::PointerEvent& event) {
    FollowPointer(event.position);
}

void Scrollbar::OnDrag(const engine::PointerEvent& event) {
    FollowPointer(event.position);
}

}  // namespace velmora::ui
