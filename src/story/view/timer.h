// The countdown of a timed choice. When it runs out it presses the first choice button.
#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/tween.h"

namespace velmora::ui {
class Label;
}

namespace velmora {

class Timer : public engine::Component {
public:
    void StartTimer(int totalTime);
    void KillTimer();

protected:
    void OnCreate() override;

private:
    engine::Ref<ui::Label> _timerText;
    std::optional<engine::Tween> _timerSequence;
    float _remaining = 0;
};

}  // namespace velmora
