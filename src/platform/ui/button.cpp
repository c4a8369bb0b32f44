/*
 * Turns pointer events into a pressed state, shows it by tint or scale, and raises the click. A
 * press sets `_pressed`; a release and hiding both go through Release, which undoes it. ShowState
 * works the tint out afresh, so it can run on each Enter.
 */
#include "platform/ui/button.h"

#include "platform/engine/stage.h"
#include "platform/ui/image.h"

namespace velmora::ui {

void Button::OnHide() {
    Release();
}

void Button::SetFeedback(Feedback feedback) {
    if (Image* target = TargetImage(); target && _feedback == Feedback::kTint) target->SetStateTint(engine::kWhite);
    _feedback = feedback;
    ShowState();
}

void Button::SetTints(const Tints& tints) {
    _tints = tints;
    ShowState();
}

void Button::SetPressedScale(float scale) {
    _pressedScale = scale;
}

void Button::SetTargetImage(Image& image) {
    // The outgoing image goes back to white, or it would keep the last state's tint.
    if (Image* target = TargetImage(); target && _feedback == Feedback::kTint) target->SetStateTint(engine::kWhite);
    _target = image.WeakAs<Image>();
    _targetChosen = true;
    ShowState();
}

void Button::Enter(engine::DrawState& state) {
    // The base runs first: it records what lies above allows, which ShowState reads through
    // IsOperable.
    Control::Enter(state);
    ShowState();
}

Image* Button::TargetImage() const {
    return _targetChosen ? _target.Get() : Get<Image>();
}

void Button::ShowState() {
    Image* target = TargetImage();
    if (_feedback != Feedback::kTint || !target) return;
    target->SetStateTint(!IsOperable() ? _tints.disabled : _pressed ? _tints.pressed : _tints.normal);
}

void Button::OnPointerDown(const engine::PointerEvent& /*event*/) {
    if (!IsInteractable()) return;
    _pressed = true;
    if (_feedback == Feedback::kScale) {
        _scaleBeforePress = Transform().Scale();
        Transform().SetScale(_scaleBeforePress * _pressedScale);
    }
    ShowState();
}

void Button::OnPointerUp(const engine::PointerEvent& /*event*/) {
    Release();
}

void Button::Release() {
    // Keeps the scale from being restored without a press. At 0.95, a button of scale 2 goes to
    // 1.9 and back to 2.
    if (!_pressed) return;
    _pressed = false;
    if (_feedback == Feedback::kScale) Transform().SetScale(_scaleBeforePress);
    ShowState();
}

void Button::OnClick(const engine::PointerEvent& /*event*/) {
    if (IsInteractable()) Clicked();
}

}  // namespace velmora::ui
