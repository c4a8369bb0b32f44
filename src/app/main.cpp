// The game. It takes no options and reads no configuration file; the system may hand it one deep link. A launch with
// a link while the game runs hands the link to that game and ends.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/system/deep_links.h"
#include "scenes/build_settings.h"
#include "scenes/game.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "Usage: velmora [LINK]\n");
        return EXIT_FAILURE;
    }
    const std::string link = argc == 2 ? argv[1] : "";
    if (!link.empty() && velmora::deep_links::HandOver(link)) return EXIT_SUCCESS;

    // Listening starts first, so that a link that comes while the game opens waits for it between frames.
    const auto listener = velmora::deep_links::ListenWhenFree();
    velmora::deep_links::SetLaunchAddress(link);
    velmora::scenes::LaunchOptions options;
    options.settings = velmora::scenes::CompiledSettings();
    velmora::scenes::Game game;
    if (!game.Open(options)) return EXIT_FAILURE;
    game.Run();
    return EXIT_SUCCESS;
}
