// The effects field of a background line, such as "transition_FFFFFF_0.5,vibration" or "blackout_000000_60": items
// separated by ",", each a key and "_"-separated values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct BackgroundEffect {
    enum class Kind {
        kTransition,  // colour and seconds of the transition screen, and a transition on the next request
        kVibration,   // a shake once the picture stands
        kBlackout,    // a tint of a colour at an opacity in percent
    };
    Kind kind;
    std::string color;  // RRGGBB as written
    float seconds = 0;
    int percent = 0;
};

struct BackgroundEffects {
    std::vector<BackgroundEffect> items;  // in the order written
    bool noTransition = false;            // the picture changes without the transition screen
    std::vector<std::string> errors;
};

// Unknown keys are ignored; a transition whose seconds do not read lasts 0 s; a tint without an integer opacity is
// left out and explained in `errors`.
BackgroundEffects ParseBackgroundEffects(std::string_view effects);

}  // namespace velmora
