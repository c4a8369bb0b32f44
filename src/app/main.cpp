// The game. It takes no options and reads no configuration file; the system may hand it one deep link.
#include <cstdlib>

#include "scenes/build_settings.h"
#include "scenes/game.h"

int main() {
    velmora::scenes::LaunchOptions options;
    options.settings = velmora::scenes::CompiledSettings();
    velmora::scenes::Game game;
    if (!game.Open(options)) return EXIT_FAILURE;
    game.Run();
    return EXIT_SUCCESS;
}
