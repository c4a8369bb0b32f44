// What the bench's child processes do: each role is one measured program, which reports its figures on standard
// output and exits.
#pragma once

#include <filesystem>
#include <string>

namespace velmora::bench {

struct RoleOptions {
    std::filesystem::path home;
    std::string server;
    std::filesystem::path database;
    // Episodes played in a row by the episode role; with none, only the first frames of one are measured.
    int episodes = 0;
};

// Shows the packed portrait in a window twice, never shown and shown before: portrait_first_ms, portrait_again_ms.
int PortraitRole(const RoleOptions& options);
// A new player signs in and gets the start gifts, so that the later launches are a returning player's.
int SetupRole(const RoleOptions& options);
// Launches the game and says "menu" once the main menu is drawn.
int LaunchRole(const RoleOptions& options);
// Plays episodes from the main menu: frame_p99_ms, frame_worst_ms, idle_cpu; and with several episodes the growth of
// the resident memory from after the first to after the last, growth_mb.
int EpisodeRole(const RoleOptions& options);

}  // namespace velmora::bench
