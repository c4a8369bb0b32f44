// Where the game keeps its files for this user, after the XDG base directory rules, and how it writes them.
#pragma once

#include <filesystem>
#include <string_view>

namespace velmora::data_folders {

// Each is the "velmora" folder below $XDG_CONFIG_HOME, $XDG_DATA_HOME or $XDG_CACHE_HOME, or below ~/.config,
// ~/.local/share or ~/.cache when the variable is unset or not an absolute path. The folder is made, readable by
// its owner alone, when it is missing; when that fails, the failure is logged and the path is returned anyway.
std::filesystem::path Config();
std::filesystem::path Data();
std::filesystem::path Cache();

enum class Access {
    kOwnerAndOthers,  // as a plain file: 0644
    kOwnerOnly,       // for a secret: 0600, from the moment the file exists
};

// Replaces `file` as a whole or not at all, so that a crash never leaves half of it: the contents go to a new file
// in the same folder, reach the disk, and then take the old one's name. False, with a log line, when that fails.
bool ReplaceFile(const std::filesystem::path& file, std::string_view contents, Access access);

}  // namespace velmora::data_folders
