/*
 * A small state machine in which each change of state also sets whether the box takes input, so
 * the two stay in step.
 */
#include "story/view/choice_pick.h"

#include "platform/ui/canvas_group.h"

namespace velmora {

ChoicePick::ChoicePick(ui::CanvasGroup& box) : _box(box.WeakAs<ui::CanvasGroup>()) {
    SetOpen(false);
}

void ChoicePick::Wait() {
    _state = State::kWaiting;
    SetOpen(false);
}

void ChoicePick::Open() {
    _state = State::kOpen;
    SetOpen(true);
}

bool ChoicePick::Take() {
    // A second press finds kTaken and gets false.
    if (_state != State::kOpen) return false;
    _state = State::kTaken;
    SetOpen(false);
    return true;
}

void ChoicePick::Close() {
    _state = State::kTaken;
    SetOpen(false);
}

void ChoicePick::SetOpen(bool open) {
    // The reference is weak: the box may be gone first.
    if (_box) _box->SetInteractable(open);
}

}  // namespace velmora
