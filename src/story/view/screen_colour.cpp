/*
 * Adds the "#" before parsing and sets alpha last, so the fallback is opaque too.
 */
#include "story/view/screen_colour.h"

#include <string>

namespace velmora {

engine::Color ScreenColour(std::string_view hex) {
    return engine::Color::FromHex("#" + std::string(hex)).value_or(engine::kBlack).WithAlpha(1);
}

}  // namespace velmora
