// The one pick of a choice, which its buttons share: the box of buttons opens when the last of them has faded in and
// closes at the first pick, by the player or by the countdown, so that two quick presses cannot both count.
#pragma once

#include "platform/engine/life.h"

namespace velmora::ui {
class CanvasGroup;
}

namespace velmora {

class ChoicePick {
public:
    enum class State { kWaiting, kOpen, kTaken };

    explicit ChoicePick(ui::CanvasGroup& box);

    // A new choice: closed until its buttons are shown.
    void Wait();
    void Open();
    // Closes the box; true for the call that took the pick.
    bool Take();
    // Closes the box without a pick: the choice is going.
    void Close();
    State Current() const { return _state; }

private:
    void SetOpen(bool open);

    engine::Ref<ui::CanvasGroup> _box;
    State _state = State::kWaiting;
};

}  // namespace velmora
