/*
 * Picks the view's data and cache folders from the environment and makes them on disk. Base
 * chooses the parent, Made creates the whole path and turns it into text.
 */
#include "data_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/system/web_view_protocol.h"

namespace velmora::webview {
namespace {

std::filesystem::path Base(const char* variable, const char* belowHome) {
    // An unset, empty or relative value falls through to the home folder.
    if (const char* value = std::getenv(variable); value && std::filesystem::path(value).is_absolute()) return value;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / belowHome;
}

std::string Made(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        // Folders are made from the root down, so those already there answer EEXIST and are passed
        // over; their modes stay as they were.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "velmora-webview: cannot make the folder %s: %s\n", partial.c_str(),
                         std::strerror(errno));
            return {};
        }
    }
    return folder.string();
}

}  // namespace

std::string WebsiteDataFolder() {
    return Made(Base("XDG_DATA_HOME", ".local/share") / "velmora" / web_view::protocol::kDataFolder);
}

std::string CacheFolder() {
    return Made(Base("XDG_CACHE_HOME", ".cache") / "velmora" / web_view::protocol::kDataFolder);
}

}  // namespace velmora::webview
