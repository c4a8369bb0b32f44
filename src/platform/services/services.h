// Where the hosted services are and where they keep what they remember on this device. Set once at start-up,
// before any service is used; configuring again makes the signed-in session be read anew from the device folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace velmora::services {

struct Settings {
    // The game's own server, such as "https://play.velmora.example" or "http://127.0.0.1:8640".
    std::string serverAddress;
    // Holds the signed-in session, readable by its owner alone.
    std::filesystem::path deviceFolder;
};

void Configure(Settings settings);
const Settings& CurrentSettings();

}  // namespace velmora::services
