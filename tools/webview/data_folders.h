// Where the view keeps what it keeps, after the XDG base directory rules, as the game itself does: its website data
// below the game's data folder, its cache below the game's cache folder. Both are readable by the owner alone.
#pragma once

#include <string>

namespace velmora::webview {

// Made when missing; an empty text, with a line on standard error, when that fails.
std::string WebsiteDataFolder();
std::string CacheFolder();

}  // namespace velmora::webview
