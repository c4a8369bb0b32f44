// A value between a minimum and a maximum, set by tapping or dragging along the slider: settings switches, loading
// bars. A fill rectangle grows from the left to the value and a handle stands at it.
#pragma once

#include "platform/engine/life.h"
#include "platform/engine/object.h"
#include "platform/system/event.h"
#include "platform/ui/control.h"

namespace velmora::ui {

class Slider : public Control {
public:
    Event<void(float)> ValueChanged;

    float Value() const { return _value; }
    // Limited to the range, and rounded when whole numbers are on.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Min() const { return _min; }
    float Max() const { return _max; }
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);
    // Its share of the range, from 0 to 1.
    float NormalizedValue() const;

    // Stretched from its parent's left edge to the value.
    void SetFillRect(engine::Object& fill);
    // Moved along its parent, which is the area in which taps and drags are read.
    void SetHandleRect(engine::Object& handle);

    void OnPointerDown(const engine::PointerEvent& event) override;
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;

private:
    void Set(float value, bool notify);
    void FollowPointer(engine::Vec2 position);
    void ShowValue();

    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    engine::Ref<engine::Object> _fill;
    engine::Ref<engine::Object> _handle;
};

}  // namespace velmora::ui
