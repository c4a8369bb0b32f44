// The bundle list of a story, "HistoryData_" + story number: one line per episode from the second on, in story order
// (season 1 episode 2 is line 0, and the first episode of a season follows the last released one of the season
// before), each a comma-separated list of bundle tokens. A bundle's name is the story id in lower case, "_" and a
// token: "main" for the story's main bundle, season + "_" + episode for an episode's own.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora::content {

inline constexpr std::string_view kBundleListPrefix = "HistoryData_";

// The first episode and the wardrobe need no list: the main bundle and the first episode's own.
inline constexpr std::string_view kFirstEpisodeTokens = "main,1_1";
bool NeedsNoBundleList(int season, int episode, bool isWardrobe);

// The 0-based line of season `season`, episode `episode`, given the released episodes of each season; nothing when
// the seasons before it are not all known or the position comes before the list's first line.
std::optional<std::size_t> BundleListLine(std::span<const int> seriesReady, int season, int episode);

// That line of the list's text, trimmed; nothing when the list is shorter or the line blank, which a text that
// ends with a line feed has after its last line.
std::optional<std::string> BundleListEntry(std::string_view list, std::size_t line);

// Why `token` cannot be part of an address and a file name, or nothing when it can. Tokens are used as they stand,
// so an empty one is allowed; one that could reach another path or folder is not.
std::optional<std::string> TokenFault(std::string_view token);

}  // namespace velmora::content
