/*
 * Runs one countdown at a time: a linear tween lowers the seconds left and redraws the label, and
 * its completion raises the automatic click. Starting again ends the running countdown first.
 */
#include "story/view/timer.h"

#include <cmath>
#include <string>

#include "core/events_manager.h"
#include "platform/ui/label.h"

namespace velmora {

void Timer::OnCreate() {
    if (auto* label = Get<ui::Label>()) _timerText = label->WeakAs<ui::Label>();
    Subscribe(Events_Manager::StartChoiceTimer, &Timer::StartTimer);
    Subscribe(Events_Manager::KillChoiceTimer, &Timer::KillTimer);
}

void Timer::StartTimer(int totalTime) {
    KillTimer();
    if (_timerText) _timerText->SetTextColor(engine::kWhite);
    _remaining = static_cast<float>(totalTime);
    auto show = [this] {
        // Rounds to the nearest second, so 4.6 left shows 5 and anything below 0.5 already shows
        // 0.
        if (_timerText) _timerText->SetText(std::to_string(static_cast<int>(std::lround(_remaining))));
    };
    show();
    engine::Sequence sequence;
    sequence.Append(engine::tween::Float([this] { return _remaining; }, [this](float value) { _remaining = value; }, 0,
                                         static_cast<float>(totalTime))
                        .SetEase(engine::Ease::Linear));
    sequence.AsTween().OnUpdate(show).OnComplete([this] {
        // Cleared before the event, so a listener that calls StartTimer or KillTimer does not meet
        // the finished tween.
        _timerSequence.reset();
        if (_timerText) _timerText->SetText("0");
        Events_Manager::OnAutoClickChoiceButton(1);
    });
    _timerSequence = Own(sequence.AsTween());
}

void Timer::KillTimer() {
    if (_timerSequence) _timerSequence->Kill();
    _timerSequence.reset();
}

}  // namespace velmora
