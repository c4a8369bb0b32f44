/*
 * Holds the process's single `GameServices`, created with null pointers on the first call.
 */
#include "core/game_services.h"

namespace velmora {

GameServices& Services() {
    static GameServices services;
    return services;
}

}  // namespace velmora
