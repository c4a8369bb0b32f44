/*
 * Prepares one launch before the game opens. UseDeviceHome points the process's environment at the
 * device's folder, and LaunchAt then builds the options, so both have to be given the same folder
 * for the device's files to stay together.
 */
#include "launch_setup.h"

#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "scenes/build_settings.h"

namespace velmora::drive {

std::filesystem::path HomeFolder(const std::string& asked, const std::string& program) {
    if (!asked.empty()) return asked;
    // The process id keeps two runs at the same time out of each other's folder.
    return std::filesystem::temp_directory_path() / (program + "-" + std::to_string(getpid()));
}

void UseDeviceHome(const std::filesystem::path& deviceHome) {
    std::filesystem::create_directories(deviceHome / "device");
    for (const auto& [variable, folder] : {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"},
                                           std::pair{"XDG_CACHE_HOME", "cache"}})
        setenv(variable, (deviceHome / folder).c_str(), 1);
    // The game takes the e-mail-first sign-in for Russia from the locale; a run depends on the server's setting alone.
    unsetenv("LC_ALL");
    // LC_ALL and LC_MESSAGES outrank LANG, so the value set below would not decide the language
    // while either was left.
    unsetenv("LC_MESSAGES");
    setenv("LANG", "en_US.UTF-8", 1);
}

scenes::LaunchOptions LaunchAt(const std::filesystem::path& deviceHome, const std::string& address,
                               const std::string& issuer) {
    scenes::LaunchOptions launch;
    launch.width = kWindowWidth;
    launch.height = kWindowHeight;
    launch.deviceFolder = deviceHome / "device";
    launch.settings = scenes::CompiledSettings();
    launch.settings.serverAddress = address;
    launch.settings.contentServerRus = address + "/content";
    launch.settings.contentServerEu = address + "/mirror";
    launch.settings.webPagesAddress = address;
    launch.settings.vkIdAddress = address + "/sandbox/vk";
    launch.settings.googleIssuer = issuer + "/sandbox/google";
    launch.settings.paymentAddress = address + "/sandbox/yookassa";
    return launch;
}

}  // namespace velmora::drive
