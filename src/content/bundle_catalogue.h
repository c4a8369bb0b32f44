// The bundle catalogue, "BundlesInfo.txt": one line per bundle, its name, "!" and its version. A version is what the
// bundle cache keys its copies by, so raising it in the catalogue makes every device fetch the bundle again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora::content {

inline constexpr std::string_view kCatalogueFile = "BundlesInfo.txt";

// The version that the first line naming `name` gives it, the name and the version each trimmed; 0 when no line
// names it. Nothing when that line holds no decimal unsigned 32-bit number. Names are compared case-sensitively, and
// the lines of other bundles are never parsed.
std::optional<std::uint32_t> CatalogueVersion(std::span<const std::string> lines, std::string_view name);

}  // namespace velmora::content
