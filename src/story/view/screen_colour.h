// The colours of the play scene's overlays, written in the script as RRGGBB without "#".
#pragma once

#include <string_view>

#include "platform/engine/geometry.h"

namespace velmora {

// Opaque; black for text that does not read as a colour.
engine::Color ScreenColour(std::string_view hex);

}  // namespace velmora
