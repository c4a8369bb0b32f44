// Clocks come back by themselves: while the player holds fewer than three, one returns for every full period of server
// time since the timer's base, and a label counts down to the next one. The base itself is started by the save
// writer when the count is stored as two; this component credits whole periods when the menu opens and whenever the
// app comes back from the background, and stops the timer once the count is full.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Label;
}

namespace economy {

// What one check of the regeneration decides, from the count, the timer's base and the server time in seconds.
struct ClockRegeneration {
    int count = 0;
    std::uint64_t base = 0;  // 0: the timer is full and stops
    int credited = 0;        // whole periods counted since the old base
    float secondsLeft = 0;   // to the next clock, while the timer runs
};
ClockRegeneration RegenerateClocks(int count, std::uint64_t base, std::uint64_t now);

}  // namespace economy

class Timer_Clock : public engine::Component {
public:
    static constexpr int TIME_RESSURECT = 5400;
    static constexpr int MAX_FOR_RESSURECT = 3;

    explicit Timer_Clock(ui::Label& outputText) : _outputText(&outputText) {}

    // Every caller passes true: the server time is refreshed first.
    engine::Routine ICheckData(bool isGetTime);

    float SecondsLeft() const { return _timer; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPause(bool paused) override;

private:
    void ShowCountdown(bool isShown);

    ui::Label* _outputText;
    float _timer = 0;
};

}  // namespace velmora
