// The main menu's daily bonus window and the countdown to the next regenerated clock.
#pragma once

namespace velmora::engine {
class Object;
}

namespace velmora::scenes {

// Over the menu and hidden at first; the menu opens it while today's bonus has not been taken.
engine::Object& BonusDayWindow(engine::Object& canvas);
// A small countdown under the header's clock counter, shown while clocks are regenerating.
void ClockCountdown(engine::Object& header);

}  // namespace velmora::scenes
