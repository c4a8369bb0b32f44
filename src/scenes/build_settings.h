// The deployment values that this build was configured with.
#pragma once

#include "core/build_settings.h"

namespace velmora::scenes {

BuildSettings CompiledSettings();

}  // namespace velmora::scenes
