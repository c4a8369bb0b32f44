// velmora-bench: the game's speed, measured on this machine against baselines measured in the same run. It prints one
// "name value" per line; the figures and their targets are explained in docs/speed.md.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "launch_setup.h"
#include "measured_child.h"
#include "portrait_layers.h"
#include "programs.h"
#include "roles.h"
#include "scenes/game.h"
#include "script_speed.h"
#include "server_process.h"

namespace {

namespace fs = std::filesystem;
using velmora::bench::ChildResult;
using velmora::bench::RunChild;

// An odd number, so that the median is one of the measured values and a single slow run does not
// move it.
constexpr int kBaselineRuns = 3;

void Print(const std::string& name, double value) {
    std::printf("%s %.4g\n", name.c_str(), value);
    std::fflush(stdout);
}

// Prints the value as the text that the child sent, without parsing or rounding it again. A
// missing figure is noted on standard error and does not add to the failures.
void PrintFigure(const ChildResult& child, const std::string& name) {
    const auto found = child.figures.find(name);
    if (found == child.figures.end()) {
        std::fprintf(stderr, "velmora-bench: no figure %s\n", name.c_str());
        return;
    }
    std::printf("%s %s\n", name.c_str(), found->second.c_str());
    std::fflush(stdout);
}

// For an even number of values this is the upper of the middle two: 1, 2, 3 and 4 give 3. That can
// happen when a launch had no time to add.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The result becomes the exit status of the child process, where anything but 0 makes the parent's
// ChildResult unsuccessful.
int RunRole(const std::string& role, const velmora::bench::RoleOptions& options) {
    if (role == "portrait") return velmora::bench::PortraitRole(options);
    if (role == "setup") return velmora::bench::SetupRole(options);
    if (role == "launch") return velmora::bench::LaunchRole(options);
    if (role == "episode") return velmora::bench::EpisodeRole(options);
    if (role == "script") {
        const velmora::bench::ScriptSpeed speed = velmora::bench::MeasureScript();
        velmora::bench::ReportFigure("script_open_ms", speed.openMilliseconds);
        velmora::bench::ReportFigure("script_lines_per_s", speed.linesPerSecond);
        return 0;
    }
    std::fprintf(stderr, "velmora-bench: no role %s\n", role.c_str());
    return 2;
}

}  // namespace

// The same program plays two parts. Without a role it is the parent, which prepares the home
// folder, runs the measurements in order and prints the figures; with one it is a child that the
// parent has started for a single measurement.
int main(int argc, char** argv) {
    CLI::App app("Measures the game's speed against baselines measured in the same run.");
    std::string home, role, server, database;
    int episodes = 0;
    app.add_option("--home", home, "the bench's device, server data and pictures; a temporary folder if none");
    app.add_option("--episodes", episodes,
                   "whole episodes played in a row, for the frames and the memory growth; without it, the first "
                   "frames of one; 50 is the long measurement");
    app.add_option("--role", role, "run as one of the bench's measured programs")->group("");
    app.add_option("--server", server)->group("");
    app.add_option("--database", database)->group("");
    CLI11_PARSE(app, argc, argv);

    // A role must return before the code below, which empties the home folder: a child would
    // otherwise delete the portrait bundle, the player and the server's database that the parent
    // has prepared for it.
    if (!role.empty()) return RunRole(role, {home, server, database, episodes});
    const auto started = std::chrono::steady_clock::now();
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "velmora-bench: it measures a real window; set DISPLAY (for instance Xvfb :9 and "
                     "DISPLAY=:9)\n");
        return 2;
    }

    const fs::path homeFolder = velmora::drive::HomeFolder(home, "velmora-bench");
    // Each run starts from an empty home, and whatever a folder given by --home held is deleted
    // here. The display is checked first, so a run that cannot measure leaves the folder as it
    // was.
    fs::remove_all(homeFolder);
    velmora::drive::UseDeviceHome(homeFolder);
    // Music is mixed and handed to a device even where the machine has no sound card, so that idling costs what it
    // costs a player.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string self = velmora::bench::OwnProgram();
    // Starts this program again in a role, with the parent's home folder and episode count. The
    // environment is inherited, so the sound driver set above holds for the children too.
    const auto child = [&](const std::string& childRole, const std::string& address, const std::string& awaited = "") {
        return RunChild({self, "--role", childRole, "--home", homeFolder.string(), "--server", address, "--database",
                         (homeFolder / "server.db").string(), "--episodes", std::to_string(episodes)},
                        awaited);
    };
    // A failed measurement is counted and the run goes on, so the other figures are still printed;
    // the count decides the exit status. A server or new player that cannot start ends the run at
    // once, since the launches and the episode need both.
    int failures = 0;

    // The portrait: its baseline decoded whole on the processor, then packed and shown as the game shows it.
    const auto layers = velmora::bench::MakePortraitLayers();
    std::vector<double> naive;
    for (int run = 0; run < kBaselineRuns; ++run) naive.push_back(velmora::bench::ComposeNaively(layers));
    std::size_t layerBytes = 0;
    for (const auto& layer : layers) layerBytes += layer.size();
    Print("portrait_naive_ms", Median(naive));
    // The size of the encoded files, not of their pixels; 3145728 bytes would print as 3.
    Print("portrait_layers_mb", static_cast<double>(layerBytes) / (1 << 20));
    if (velmora::bench::PackPortrait(layers, homeFolder / "portrait.bundle")) {
        // The address is empty because this role runs before the server is started.
        const ChildResult portrait = child("portrait", "");
        PrintFigure(portrait, "portrait_one_by_one_ms");
        PrintFigure(portrait, "portrait_first_ms");
        PrintFigure(portrait, "portrait_again_ms");
        failures += !portrait.succeeded;
    } else {
        std::fprintf(stderr, "velmora-bench: the portrait cannot be packed\n");
        ++failures;
    }

    // The launch's baseline: a window drawn once, as a process of its own.
    std::vector<double> emptyLaunch, emptyPeak;
    for (int run = 0; run < kBaselineRuns; ++run) {
        // This time runs from the start to the exit of the process, closing the window included,
        // whereas the game's launch below is timed to its "menu" line.
        const ChildResult empty = RunChild({velmora::drive::ProgramPath("velmora-bench-window").string()});
        failures += !empty.succeeded;
        emptyLaunch.push_back(empty.seconds * 1000);
        emptyPeak.push_back(empty.peakMegabytes);
    }
    Print("empty_launch_ms", Median(emptyLaunch));
    Print("empty_peak_mb", Median(emptyPeak));

    const velmora::bench::ScriptSpeed script = velmora::bench::MeasureScript();
    Print("script_open_ms", script.openMilliseconds);
    Print("script_lines_per_s", script.linesPerSecond);

    // The game itself, against a local server of its own.
    auto ownServer = velmora::drive::ServerProcess::Start(homeFolder / "server.db",
                                                          velmora::scenes::InstalledDataFolder(), "email_phone_first");
    if (!ownServer) return 1;
    const std::string address = ownServer->Address();
    // Has to come before the launches and the episode, which open the same home and go on with the
    // player made here.
    if (!child("setup", address).succeeded) {
        std::fprintf(stderr, "velmora-bench: the new player could not start\n");
        return 1;
    }
    std::vector<double> launches;
    for (int run = 0; run < kBaselineRuns; ++run) {
        const ChildResult launch = child("launch", address, "menu");
        // A launch fails if the process fails or if it never printed "menu". Without that line it
        // has no time and is left out of the median.
        failures += !launch.succeeded || !launch.awaitedSeconds;
        if (launch.awaitedSeconds) launches.push_back(*launch.awaitedSeconds * 1000);
    }
    Print("launch_ms", Median(launches));

    const ChildResult episode = child("episode", address);
    failures += !episode.succeeded;
    // The peak of the episode's process; the server was started by the parent and is not part of
    // it.
    Print("peak_mb", episode.peakMegabytes);
    // EpisodeRole reports growth_mb for more than one episode, so asking for it otherwise would
    // print a needless note that it is missing.
    for (const char* name : {"frame_p99_ms", "frame_worst_ms", "idle_cpu", "frames", "growth_mb"})
        if (episodes > 1 || std::string_view(name) != "growth_mb") PrintFigure(episode, name);
    Print("bench_s", std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());

    // The server is let go before the folder that holds its database is removed. A home given by
    // --home stays for inspection.
    ownServer.reset();
    if (home.empty()) fs::remove_all(homeFolder);
    return failures == 0 ? 0 : 1;
}
