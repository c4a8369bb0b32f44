// Taps and drags. A component that wants them implements the handler interface; the event goes to the first
// handler found from the object that was hit upwards through its parents.
#pragma once

#include "platform/engine/geometry.h"

namespace velmora::engine {

class Object;

struct PointerEvent {
    Vec2 position;       // canvas units
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // since the last event of the drag
    float scroll = 0;    // wheel steps, positive away from the user
    Object* pressed = nullptr;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    // A press and release on the same handler without a drag in between.
    virtual void OnClick(const PointerEvent& /*event*/) {}
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
    virtual bool WantsScroll() const { return false; }
    virtual void OnScroll(const PointerEvent& /*event*/) {}
};

// Keys and typed text go to the focused component.
class KeyboardHandler {
public:
    virtual ~KeyboardHandler() = default;
    virtual void OnText(std::string_view /*text*/) {}
    // Editing keys, by name: "Backspace", "Delete", "Left", "Right", "Home", "End", "Enter", "Paste", "Escape".
    virtual void OnKey(std::string_view /*key*/) {}
    virtual void OnFocusLost() {}
};

}  // namespace velmora::engine
