// velmora-drive: plays the real game from a scenario, without a display, on a virtual clock.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "driver.h"
#include "fault_proxy.h"
#include "platform/media/audio_output.h"
#include "platform/system/chance.h"
#include "platform/system/log.h"
#include "programs.h"
#include "scenes/build_settings.h"
#include "scenes/game.h"
#include "server_process.h"
#include "virtual_clock.h"

namespace {

namespace fs = std::filesystem;
using velmora::drive::Outcome;

int Exit(Outcome outcome) {
    return static_cast<int>(outcome);
}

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
        app.exit(error);
        return Exit(Outcome::kBadUsage);
    }

    const auto text = ReadAll(scenario);
    if (!text) {
        std::cerr << "velmora-drive: cannot read " << scenario << "\n";
        return Exit(Outcome::kBadUsage);
    }
    std::string error;
    const auto commands = velmora::drive::ReadScenario(*text, error);
    if (!commands) {
        std::cerr << "velmora-drive: " << error << "\n";
        return Exit(Outcome::kBadUsage);
    }

    const fs::path homeFolder =
        home.empty() ? fs::temp_directory_path() / ("velmora-drive-" + std::to_string(getpid())) : fs::path(home);
    // Everything the game keeps on the device stays in the home, so that a run is one device and a relaunch with the
    // same home is the same device. Another device of the home keeps its own files beside the first one's.
    const fs::path deviceHome = device.empty() ? homeFolder : homeFolder / "devices" / device;
    fs::create_directories(deviceHome / "device");
    for (const auto& [variable, folder] : {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"},
                                           std::pair{"XDG_CACHE_HOME", "cache"}})
        setenv(variable, (deviceHome / folder).c_str(), 1);
    // The game takes the e-mail-first sign-in for Russia from the locale; a run depends on the server's setting alone.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "en_US.UTF-8", 1);
    velmora::chance::Seed(seed);
    velmora::media::audio_output::RunSilent();
    velmora::drive::virtual_clock::Start(homeFolder);

    velmora::scenes::LaunchOptions options;
    options.offscreen = true;
    options.width = 540;
    options.height = 960;
    options.deviceFolder = deviceHome / "device";
    options.settings = velmora::scenes::CompiledSettings();
    if (!overlay.empty()) {
        const auto packed = PackOverlay(homeFolder, overlay);
        if (!packed) {
            std::cerr << "velmora-drive: the overlay " << overlay << " cannot be packed\n";
            return Exit(Outcome::kBadUsage);
        }
        options.dataFolder = *packed;
    }

    const fs::path content = options.dataFolder.empty() ? velmora::scenes::InstalledDataFolder() : options.dataFolder;
    std::unique_ptr<velmora::drive::ServerProcess> ownServer;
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
        if (!parsed || !ownServer) {
            std::cerr << "velmora-drive: --fault takes fail:N, lose:N, cut:N:SECONDS or server-kill:N, with a server "
                         "of its own\n";
            return Exit(Outcome::kBadUsage);
        }
        proxy = velmora::drive::FaultProxy::Start(access.address, *parsed, [&ownServer] {
            if (!ownServer->KillAndRestart()) std::cerr << "velmora-drive: the server did not start again\n";
        });
        if (!proxy) return Exit(Outcome::kFailed);
    }
    const std::string gameAddress = proxy ? proxy->Address() : access.address;
    options.settings.serverAddress = gameAddress;
    options.settings.contentServerRus = gameAddress + "/content";
    options.settings.contentServerEu = gameAddress + "/mirror";
    options.settings.webPagesAddress = gameAddress;
    options.settings.vkIdAddress = gameAddress + "/sandbox/vk";
    options.settings.googleIssuer = access.address + "/sandbox/google";
    options.settings.paymentAddress = gameAddress + "/sandbox/yookassa";

    Outcome outcome = Outcome::kFailed;
    {
        velmora::scenes::Game game;
        if (game.Open(options)) {
            velmora::drive::Driver driver(homeFolder, access, killAfterRequest,
                                          ledger.empty() ? homeFolder / "ledger.json" : fs::path(ledger));
            driver.SetSeed(seed);
            driver.Frames(1);
            outcome = driver.Run(*commands);
        }
        velmora::drive::virtual_clock::Save();
    }
    proxy.reset();
    ownServer.reset();
    if (home.empty()) fs::remove_all(homeFolder);
    return Exit(outcome);
}
