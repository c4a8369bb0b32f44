// The game as the driver and the bench set it up: a home folder that is one device, and a launch whose hosted
// services are all one local server.
#pragma once

#include <filesystem>
#include <string>

#include "scenes/game.h"

namespace velmora::drive {

// A phone's window at half the canvas's size.
inline constexpr int kWindowWidth = 540;
inline constexpr int kWindowHeight = 960;

// The home that was asked for, or else a temporary folder named for the program and this process.
std::filesystem::path HomeFolder(const std::string& asked, const std::string& program);

// Everything the game keeps on the device goes below the folder, so that a run is one device and a relaunch with the
// same folder is the same device; and the game's locale says nothing of the country.
void UseDeviceHome(const std::filesystem::path& deviceHome);

// A phone-sized window with the device's files in its home and every hosted service at `address`. Google's issuer
// is `issuer`, the address that the server knows itself by, where the game's requests go through a proxy.
scenes::LaunchOptions LaunchAt(const std::filesystem::path& deviceHome, const std::string& address,
                               const std::string& issuer);

}  // namespace velmora::drive
