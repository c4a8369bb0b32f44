// The deployment values of a build: where its servers are. They come from the build's configuration, and their
// defaults point at the local server.
#pragma once

#include <string>

namespace velmora {

struct BuildSettings {
    // The game's own server: accounts, database, configuration, web pages.
    std::string serverAddress;
    // The two mirrored content servers; the first is preferred for users of the e-mail-first strategy.
    std::string contentServerRus;
    std::string contentServerEu;
};

}  // namespace velmora
