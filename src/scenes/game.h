// Starting and ending the game: the device's files, the built-in resources, the window, the four scenes and the
// frame loop. The game's own program and the driver both start it here.
#pragma once

#include <filesystem>
#include <memory>

#include "core/build_settings.h"

namespace velmora::scenes {

struct LaunchOptions {
    // Holds resources.bundle; by default the data folder installed beside the program.
    std::filesystem::path dataFolder;
    // Where the device keeps its preferences and ids; by default the user's XDG folders.
    std::filesystem::path deviceFolder;
    bool offscreen = false;
    int width = 0;
    int height = 0;
    BuildSettings settings;
};

// The data folder installed beside a program: its folder's ../share/velmora.
std::filesystem::path InstalledDataFolder();

class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Opens everything and loads the start scene. False, with the reason logged, when the game cannot start.
    bool Open(const LaunchOptions& options);
    // Frames on the real clock until the player closes the window.
    void Run();

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace velmora::scenes
