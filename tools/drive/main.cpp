// velmora-drive: plays the real game from a scenario, without a display, on a virtual clock.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "driver.h"
#include "fault_proxy.h"
#include "launch_setup.h"
#include "platform/media/audio_output.h"
#include "platform/system/chance.h"
#include "platform/system/log.h"
#include "programs.h"
#include "scenes/game.h"
#include "server_process.h"
#include "virtual_clock.h"

namespace {

namespace fs = std::filesystem;
using velmora::drive::Outcome;

int Exit(Outcome outcome) {
    return static_cast<int>(outcome);
}

// Returns nothing when the file cannot be opened; an empty file gives an empty string, which is
// left to the scenario reader to judge.
std::optional<std::string> ReadAll(const std::string& name) {
    std::stringstream text;
    if (name == "-") {
        text << std::cin.rdbuf();
    } else {
        std::ifstream file(name);
        if (!file) return std::nullopt;
        text << file.rdbuf();
    }
    return text.str();
}

// The shipped stories with the overlay's files added or replaced, packed into a data folder of the home.
std::optional<fs::path> PackOverlay(const fs::path& home, const fs::path& overlay) {
    const fs::path output = home / "content";
    // Starting from the build's own packed content, only the bundles that the overlay touches are made again. The
    // packer replaces files whole, so the links never change the build's copies.
    std::error_code error;
    // A later run with the same home finds the folder there and packs over it without copying
    // again. The error code keeps a failed copy from throwing.
    if (!fs::exists(output))
        fs::copy(velmora::scenes::InstalledDataFolder(), output,
                 fs::copy_options::recursive | fs::copy_options::create_hard_links, error);
    if (!velmora::drive::RunProgram({velmora::drive::ProgramPath("velmora-pack").string(), "--stories",
                                     VELMORA_RENDERED_DIR "/stories", "--assets", VELMORA_RENDERED_DIR "/assets",
                                     "--overlay", overlay.string(), "--output", output.string()}))
        return std::nullopt;
    return output;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Plays the real game from a scenario, without a display, on a virtual clock.");
    std::string home, device, overlay, server, scenario, ledger;
    std::string loginStrategy = "email_phone_first";
    unsigned seed = 1;
    long killAfterRequest = 0;
    std::string fault;
    app.add_option("--home", home, "the device's files, the server's data and the clocks; a temporary folder if none");
    app.add_option("--device", device, "another device of the same home: its own files, the home's server and clocks");
    app.add_option("--overlay", overlay,
                   "a folder shaped like stories/ whose files replace or add to the shipped ones");
    app.add_option("--login-strategy", loginStrategy, "what the server's remote configuration says of sign-in")
        ->capture_default_str();
    app.add_option("--seed", seed, "seed of the game's chance");
    app.add_option("--server", server, "a running server to use instead of starting one");
    app.add_option("--kill-after-request", killAfterRequest, "end the game once the server applied that request");
    app.add_option("--fault", fault,
                   "between the game and its own server, fail:N, lose:N, cut:N:SECONDS or server-kill:N for the Nth "
                   "database request");
    app.add_option("--ledger", ledger, "where play-outs keep the options taken; the home's ledger.json if none");
    app.add_option("SCENARIO", scenario, "the scenario file, or - for standard input")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws to ask for the help text; exit prints either that or what was wrong
        // with the arguments.
        app.exit(error);
        return Exit(Outcome::kBadUsage);
    }

    const auto text = ReadAll(scenario);
    if (!text) {
        std::cerr << "velmora-drive: cannot read " << scenario << "\n";
        return Exit(Outcome::kBadUsage);
    }
    std::string error;
    // The scenario is read whole before a home, a server or a game exists, so a mistake in it ends
    // the run with nothing to undo.
    const auto commands = velmora::drive::ReadScenario(*text, error);
    if (!commands) {
        std::cerr << "velmora-drive: " << error << "\n";
        return Exit(Outcome::kBadUsage);
    }

    const fs::path homeFolder = velmora::drive::HomeFolder(home, "velmora-drive");
    // Another device of the home keeps its own files beside the first one's.
    const fs::path deviceHome = device.empty() ? homeFolder : homeFolder / "devices" / device;
    // The environment, the chance, the sound and the clock are set up here because the game made
    // further down has to find them in place when it opens.
    velmora::drive::UseDeviceHome(deviceHome);
    velmora::chance::Seed(seed);
    velmora::media::audio_output::RunSilent();
    velmora::drive::virtual_clock::Start(homeFolder);

    // Stays empty without an overlay, and the game's options then receive it empty.
    fs::path dataFolder;
    if (!overlay.empty()) {
        const auto packed = PackOverlay(homeFolder, overlay);
        if (!packed) {
            std::cerr << "velmora-drive: the overlay " << overlay << " cannot be packed\n";
            return Exit(Outcome::kBadUsage);
        }
        dataFolder = *packed;
    }

    // The server is handed a real folder in either case: the packed one, or else the content
    // installed with the build.
    const fs::path content = dataFolder.empty() ? velmora::scenes::InstalledDataFolder() : dataFolder;
    std::unique_ptr<velmora::drive::ServerProcess> ownServer;
    // With --server the address is the one given and the database path stays empty, since that
    // path is known only for a server started here.
    velmora::drive::ServerAccess access{server, {}};
    if (server.empty()) {
        access.database = homeFolder / "server.db";
        ownServer = velmora::drive::ServerProcess::Start(access.database, content, loginStrategy);
        if (!ownServer) return Exit(Outcome::kFailed);
        access.address = ownServer->Address();
    }
    // The game may reach its server through a proxy that plays a fault; the driver's own reads go to the server.
    std::unique_ptr<velmora::drive::FaultProxy> proxy;
    if (!fault.empty()) {
        const auto parsed = velmora::drive::Fault::Parse(fault);
        // A fault needs a server started here, because server-kill has to end and restart that
        // process; one named with --server is refused for every kind of fault.
        if (!parsed || !ownServer) {
            std::cerr << "velmora-drive: --fault takes fail:N, lose:N, cut:N:SECONDS or server-kill:N, with a server "
                         "of its own\n";
            return Exit(Outcome::kBadUsage);
        }
        // The callback holds ownServer by reference, so the server's pointer must outlive the
        // proxy that may call it.
        proxy = velmora::drive::FaultProxy::Start(access.address, *parsed, [&ownServer] {
            if (!ownServer->KillAndRestart()) std::cerr << "velmora-drive: the server did not start again\n";
        });
        if (!proxy) return Exit(Outcome::kFailed);
    }
    // The two addresses differ only with a proxy: with the proxy at P and the server at S, the
    // game sends its requests to P but expects S/sandbox/google as the issuer. Giving P for both
    // would change the issuer's name to one the server does not know itself by.
    velmora::scenes::LaunchOptions options =
        velmora::drive::LaunchAt(deviceHome, proxy ? proxy->Address() : access.address, access.address);
    options.offscreen = true;
    options.dataFolder = dataFolder;

    // Keeps this value if the game does not open, so that run exits as failed.
    Outcome outcome = Outcome::kFailed;
    {
        // The inner block destroys the driver and then the game before the proxy and the server
        // are stopped below, so the game does not lose its server while it is still running.
        velmora::scenes::Game game;
        if (game.Open(options)) {
            velmora::drive::Driver driver(homeFolder, access, killAfterRequest,
                                          ledger.empty() ? homeFolder / "ledger.json" : fs::path(ledger));
            driver.SetSeed(seed);
            // One frame runs before the scenario, so its first command meets a game that has
            // already been through a frame.
            driver.Frames(1);
            outcome = driver.Run(*commands);
        }
        // Saved whether or not the game opened, so that a later launch from the same home can go
        // on from this time.
        velmora::drive::virtual_clock::Save();
    }
    // The proxy goes first, as its callback reaches into ownServer.
    proxy.reset();
    ownServer.reset();
    // Only a temporary home is removed, after the server whose database lies in it has been let
    // go. A home that was named stays, for the next launch to take up.
    if (home.empty()) fs::remove_all(homeFolder);
    return Exit(outcome);
}
