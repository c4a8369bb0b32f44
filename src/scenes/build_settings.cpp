#include "scenes/build_settings.h"

namespace velmora::scenes {

BuildSettings CompiledSettings() {
    return BuildSettings{
        .serverAddress = VELMORA_SERVER_ADDRESS,
        .contentServerRus = VELMORA_CONTENT_SERVER_RUS,
        .contentServerEu = VELMORA_CONTENT_SERVER_EU,
    };
}

}  // namespace velmora::scenes
