/*
 * Turns raw pointer and key input into calls on the scene's handlers. A press remembers what it
 * hit and which components handle the press and the drag; moves may turn it into a drag, and the
 * release ends it and may count as a click. Text and keys go to the focused component instead.
 * Components are held through weak handles and looked up again before use, since a handler may
 * disable or destroy them. Input is ignored while a scene change is pending or the stage is
 * paused.
 */
#include "platform/engine/input.h"

#include "platform/engine/component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/stage.h"
#include "platform/system/log.h"

namespace velmora::engine::input {
namespace {

// One pointer's state from down to up. The press and drag handlers may differ, for example a
// button inside a list that scrolls by dragging.
struct Press {
    bool down = false;
    Vec2 start;
    Vec2 last;
    Ref<Object> hit;
    Ref<Component> pressHandler;
    Ref<Component> dragHandler;
    bool dragging = false;
};

Press press;
Ref<Component> focused;

// The first component from `object` upwards whose handler wants this.
template <class Wants>
Component* HandlerFor(Object* object, Wants wants) {
    // An object's own components are tried in order before its parent's; those that are not live
    // are passed over.
    for (; object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && component->IsLive() && wants(*handler)) return component.get();
        }
    }
    return nullptr;
}

// Null when the component has died, is disabled or inactive, or handles no pointer input.
PointerHandler* AsHandler(const Ref<Component>& ref) {
    Component* component = ref.Get();
    return component && component->IsLive() ? dynamic_cast<PointerHandler*>(component) : nullptr;
}

bool Blocked() {
    return Stage::Get().IsSceneChangePending() || Stage::Get().IsPaused();
}

Object* HitObject(Vec2 position, bool* interactable = nullptr) {
    const Hit hit = HitTest(position);
    if (interactable) *interactable = hit.interactable;
    return hit.graphic ? &hit.graphic->Owner() : nullptr;
}

PointerEvent EventAt(Vec2 position) {
    // The movement is measured from the last position, so `press.last` must be updated after the
    // event is delivered, not before.
    return {position, press.start, position - press.last, 0, press.hit.Get()};
}

}  // namespace

void PointerDown(Vec2 position) {
    if (Blocked()) return;
    Stage::Get().MarkChanged();
    bool interactable = true;
    Object* object = HitObject(position, &interactable);
    press = Press{true, position, position, object ? object->Weak() : Ref<Object>()};
    // Pressing anywhere but on the focused component takes the focus away. This comes before the
    // interactable check, so a press on a disabled control or on nothing does it too.
    if (focused) {
        Component* keeper = HandlerFor(object, [](PointerHandler&) { return true; });
        if (keeper != focused.Get()) Focus(nullptr);
    }
    if (!object || !interactable) return;
    if (Component* handler = HandlerFor(object, [](PointerHandler&) { return true; })) {
        press.pressHandler = handler->Weak();
        log::Guarded([&] { dynamic_cast<PointerHandler*>(handler)->OnPointerDown(EventAt(position)); });
    }
    // Only noted here; the dragger hears nothing until the press has moved far enough.
    if (Component* dragger = HandlerFor(object, [](PointerHandler& h) { return h.WantsDrag(); }))
        press.dragHandler = dragger->Weak();
}

void PointerMove(Vec2 position) {
    if (!press.down) return;
    if (Blocked()) {
        // The press is forgotten entirely, so the release that follows does nothing.
        press = Press{};
        return;
    }
    // Measured from where the press began: from (100, 100) to (112, 116) is exactly 20 and starts
    // a drag. Moving back afterwards does not end it.
    if (!press.dragging && (position - press.start).Length() >= kDragThreshold && AsHandler(press.dragHandler)) {
        press.dragging = true;
        log::Guarded([&] { AsHandler(press.dragHandler)->OnBeginDrag(EventAt(position)); });
    }
    // Looked up again because OnBeginDrag may have disabled or ended the handler. The move that
    // begins a drag also delivers its first OnDrag.
    if (press.dragging)
        if (PointerHandler* dragger = AsHandler(press.dragHandler))
            log::Guarded([&] { dragger->OnDrag(EventAt(position)); });
    press.last = position;
}

void PointerUp(Vec2 position) {
    if (!press.down) return;
    // The press is copied and cleared before any handler runs, so it is over even on an early
    // return. The event below is therefore built from the copy, not by EventAt.
    const Press ended = press;
    press = Press{};
    if (Blocked()) return;
    Stage::Get().MarkChanged();
    const PointerEvent event{position, ended.start, position - ended.last, 0, ended.hit.Get()};
    if (ended.dragging) {
        if (PointerHandler* dragger = AsHandler(ended.dragHandler)) log::Guarded([&] { dragger->OnEndDrag(event); });
    }
    PointerHandler* pressed = AsHandler(ended.pressHandler);
    if (!pressed) return;
    log::Guarded([&] { pressed->OnPointerUp(event); });
    // A drag is not also a click, as long as its handler still exists.
    if (ended.dragging && ended.dragHandler.Get() != nullptr) return;
    bool interactable = true;
    // The release is hit-tested afresh: a click needs the handler that took the press to be the
    // nearest one under the pointer again. Sliding off a button before letting go thus cancels it.
    // The handler is checked once more because OnPointerUp may have disabled it.
    Object* now = HitObject(position, &interactable);
    const Component* under = HandlerFor(now, [](PointerHandler&) { return true; });
    if (interactable && under == ended.pressHandler.Get() && AsHandler(ended.pressHandler))
        log::Guarded([&] { AsHandler(ended.pressHandler)->OnClick(event); });
}

void Scroll(Vec2 position, float steps) {
    if (Blocked()) return;
    // The nearest handler that wants scrolling gets it, even when the thing under the pointer is
    // not interactable.
    if (Component* handler = HandlerFor(HitObject(position), [](PointerHandler& h) { return h.WantsScroll(); })) {
        PointerEvent event{position, position, {}, steps, nullptr};
        log::Guarded([&] { dynamic_cast<PointerHandler*>(handler)->OnScroll(event); });
    }
}

void Text(std::string_view text) {
    if (Blocked()) return;
    // With no focus, or a focused component that is not a KeyboardHandler, the text is dropped.
    if (auto* keyboard = dynamic_cast<KeyboardHandler*>(focused.Get())) {
        log::Guarded([&] { keyboard->OnText(text); });
        Stage::Get().MarkChanged();
    }
}

void Key(std::string_view key) {
    if (Blocked()) return;
    if (auto* keyboard = dynamic_cast<KeyboardHandler*>(focused.Get())) {
        log::Guarded([&] { keyboard->OnKey(key); });
        Stage::Get().MarkChanged();
    }
}

// Applies the same conditions as PointerDown for reaching a press handler, without touching the
// press or the focus.
bool WouldTap(Vec2 position) {
    if (Blocked()) return false;
    bool interactable = true;
    Object* object = HitObject(position, &interactable);
    return object && interactable && HandlerFor(object, [](PointerHandler&) { return true; });
}

void Focus(Component* component) {
    Component* previous = focused.Get();
    if (previous == component) return;
    // Changed before OnFocusLost runs, so that a handler asking for Focused sees the new one, and
    // clearing the focus again from there ends at the check above.
    focused = component ? component->Weak() : Ref<Component>();
    if (auto* keyboard = dynamic_cast<KeyboardHandler*>(previous)) log::Guarded([&] { keyboard->OnFocusLost(); });
    Stage::Get().MarkChanged();
}

Component* Focused() {
    return focused.Get();
}

}  // namespace velmora::engine::input
