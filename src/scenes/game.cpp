/*
 * Brings the game up in dependency order and takes it down again. Open fills Parts step by step:
 * resources, preferences, window, audio, then the services and the start scene. The destructor
 * sends the last writes, clears the stage, finishes background work and only then empties the
 * services and closes the window. It also cleans up after an Open that stopped halfway.
 */
#include "scenes/game.h"

#include <unistd.h>

#include <optional>

#include "core/controller_scene.h"
#include "core/game_services.h"
#include "platform/engine/stage.h"
#include "platform/engine/window.h"
#include "platform/media/audio_mixer.h"
#include "platform/media/picture.h"
#include "platform/media/resources.h"
#include "platform/services/database.h"
#include "platform/services/services.h"
#include "platform/system/data_folders.h"
#include "platform/system/log.h"
#include "platform/system/main_thread.h"
#include "platform/system/memory.h"
#include "platform/system/preferences.h"
#include "scenes/scene_list.h"
#include "scenes/widgets.h"

namespace velmora::scenes {
namespace {

constexpr double kQuitWritesSeconds = 2;

}  // namespace

struct Game::Parts {
    std::optional<media::audio_mixer::Hold> audio;
    Subscription frameEnded;
    std::optional<media::Resources> resources;
    std::optional<Preferences> preferences;
    // Tells the destructor whether there is a window to close, as Open can fail before that.
    bool windowOpen = false;
};

std::filesystem::path InstalledDataFolder() {
    std::error_code error;
    // For /usr/bin/velmora this leads to /usr/share/velmora. If the link cannot be read, the path
    // is empty and the result is the relative share/velmora.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return program.parent_path().parent_path() / "share" / "velmora";
}

Game::Game() : _parts(std::make_unique<Parts>()) {}

Game::~Game() {
    // Writes still on their way get a moment to arrive: the player's last step must not be lost on quitting.
    services::Database::Default().EndFrame();
    services::Database::Default().WaitForPendingWrites(kQuitWritesSeconds);
    engine::Stage::Get().Clear();
    ForgetInterfaceSprites();
    main_thread::WaitForPendingWork(std::chrono::seconds(2));
    main_thread::RunPosted();
    // The services hold plain pointers into Parts, so they are emptied before Parts is destroyed.
    Services() = GameServices{};
    if (_parts->windowOpen) engine::window::Close();
}

bool Game::Open(const LaunchOptions& options) {
    memory::ReturnLargeBlocksAtOnce();
    const std::filesystem::path dataFolder = options.dataFolder.empty() ? InstalledDataFolder() : options.dataFolder;
    auto resources = media::Resources::Open(dataFolder);
    if (!resources) {
        log::Error("The game's resources cannot be read: {}", resources.ErrorMessage());
        return false;
    }
    _parts->resources.emplace(std::move(*resources));
    // A given device folder serves both preferences and service data; otherwise they go to the
    // separate config and data folders.
    _parts->preferences.emplace(options.deviceFolder.empty() ? data_folders::Config() : options.deviceFolder);

    engine::window::Options window;
    window.offscreen = options.offscreen;
    window.width = options.width;
    window.height = options.height;
    // The window takes its icon with straight alpha, as the file has it.
    const auto icon = media::DecodePicture(_parts->resources->Bytes("Icon").value_or(""), media::Alpha::kStraight);
    // `window` only points at the picture, which lives until Open returns. Without a picture the
    // window still opens.
    if (icon) window.icon = &*icon;
    if (!engine::window::Open(window)) return false;
    _parts->windowOpen = true;
    _parts->audio.emplace();

    const std::filesystem::path deviceFolder =
        options.deviceFolder.empty() ? data_folders::Data() : options.deviceFolder;
    services::Configure({options.settings.serverAddress, deviceFolder});
    // Ends the database's frame along with each window frame. The destructor makes the same call
    // itself, since no further frame will end by then.
    _parts->frameEnded = engine::window::FrameEnded().Subscribe([] { services::Database::Default().EndFrame(); });
    Services() = GameServices{&*_parts->preferences, &*_parts->resources, options.settings};
    RegisterScenes();
    engine::Stage::Get().LoadScene(static_cast<int>(SceneIndex::Start));
    return true;
}

void Game::Run() {
    engine::window::Run();
}

}  // namespace velmora::scenes
