// A vertical bar beside a scroll view: its handle's length is the visible share of the content and its place the
// scroll position; dragging along the bar scrolls.
#pragma once

#include "platform/engine/life.h"
#include "platform/engine/object.h"
#include "platform/system/event.h"
#include "platform/ui/control.h"

namespace velmora::ui {

class Scrollbar : public Control {
public:
    // From 0 at the bottom to 1 at the top.
    Event<void(float)> ValueChanged;

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The handle's share of the bar.
    float Size() const { return _size; }
    void SetSize(float size);
    // Moved inside its parent, the area along which the bar is read.
    void SetHandleRect(engine::Object& handle);

    void OnPointerDown(const engine::PointerEvent& event) override;
    bool WantsDrag() const override { return true; }
    void OnDrag(const engine::PointerEvent& event) override;

private:
    void Set(float value, bool notify);
    void FollowPointer(engine::Vec2 position);
    void ShowValue();

    float _value = 0;
    float _size = 0.2f;
    engine::Ref<engine::Object> _handle;
};

}  // namespace velmora::ui
