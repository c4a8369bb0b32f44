/*
 * Turns progress reports into a bar position and a percentage. The label jumps to the reported
 * value at once, while the bar may take a second to follow.
 */
#include "content/load_slider_control.h"

#include <cmath>
#include <string>

#include "core/events_manager.h"
#include "platform/engine/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace velmora {

void LoadSliderControl::OnCreate() {
    Subscribe(Events_Manager::Controller_Loading_Change, &LoadSliderControl::Change);
    Subscribe(Events_Manager::LoadSliderInit, &LoadSliderControl::Init);
    _slider = Get<ui::Slider>();
}

void LoadSliderControl::Change(float value, bool isAnimation) {
    // Exactly 100 is animated whatever `isAnimation` says, because the notice that the bar is full
    // hangs on the end of that tween. A report of 99.6 shows "100%" but sends no notice.
    if (value == kFull) {
        MoveTo(kFull, true);
    } else if (isAnimation) {
        MoveTo(value, false);
    } else if (_slider) {
        _slider->SetValue(value);
    }
    _textPercent->SetText(std::to_string(std::lround(value)) + "%");
}

// Every report starts a tween of its own; one still running goes on beside it.
void LoadSliderControl::MoveTo(float value, bool notifyWhenFull) {
    // Without a slider there is no tween, and so no notice either.
    if (!_slider) return;
    ui::Slider* slider = _slider;
    // Starts from wherever the bar stands now, not from the last reported value.
    engine::Tween tween = engine::tween::Float([slider] { return slider->Value(); },
                                               [slider](float v) { slider->SetValue(v); }, value, kAnimationSeconds);
    if (notifyWhenFull) tween.OnComplete([] { Events_Manager::OnSliderIsFull(); });
    Own(tween);
}

void LoadSliderControl::Init() {
    if (_slider) _slider->SetValue(0);
    _textPercent->SetText("0%");
}

}  // namespace velmora
