// What the app hands down to the game when it starts: the device's preferences, the built-in resources and the
// settings of the build. Set once, before the first scene loads.
#pragma once

#include "core/build_settings.h"

namespace velmora {

class Preferences;
namespace media {
class Resources;
}

struct GameServices {
    Preferences* preferences = nullptr;
    const media::Resources* resources = nullptr;
    BuildSettings settings;
};

GameServices& Services();

}  // namespace velmora
