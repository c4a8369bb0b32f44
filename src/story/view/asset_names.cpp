/*
 * Lets one stored picture answer several requests by comparing names component by component from
 * the end. A component such as "hair_3_4.jpg" is read as a key and a list of values.
 * `MatchParameters` takes the first path that contains the folder and object and whose trailing
 * components all serve the requested ones, so the order of the paths decides between two that fit.
 */
#include "story/view/asset_names.h"

#include "platform/text/strings.h"

namespace velmora {
namespace {

std::string_view Key(std::string_view component) {
    return component.substr(0, component.find('_'));
}

std::string_view CutAtDot(std::string_view value) {
    return value.substr(0, value.find('.'));
}

// The stored component lists the requested value among its values: "hair_3_4.jpg" serves "hair_3.jpg".
bool Serves(std::string_view stored, std::string_view requested) {
    if (Key(stored) != Key(requested)) return false;
    // Just the first value after the requested key counts, and the extension is not compared:
    // "hair_3.png" is also served by "hair_3_4.jpg".
    const std::string_view wanted = CutAtDot(text::Piece(requested, '_', 1));
    const std::vector<std::string> values = text::Split(stored, '_');
    for (std::size_t i = 1; i < values.size(); ++i)
        if (CutAtDot(values[i]) == wanted) return true;
    return false;
}

}  // namespace

std::string MatchParameters(std::string_view name, const std::vector<std::string>& assetPaths) {
    const std::string lower = text::Lower(name);
    const std::vector<std::string> parts = text::Split(lower, '/');
    if (parts.size() < 3) return lower;
    const std::string prefix = "/" + parts[1] + "/" + parts[2];
    // The leading slash makes the first part empty, so "/backgrounds/room/types_2/hair_3.jpg" has
    // 5 parts, of which the last 2 are matched.
    const std::size_t wanted = parts.size() - 3;
    if (wanted == 0) return lower;
    for (const std::string& path : assetPaths) {
        if (!text::Contains(path, prefix)) continue;
        const std::vector<std::string> stored = text::Split(path, '/');
        if (stored.size() < wanted) continue;
        bool all = true;
        for (std::size_t j = 1; j <= wanted && all; ++j)
            all = Serves(stored[stored.size() - j], parts[parts.size() - j]);
        if (!all) continue;
        std::string matched = prefix;
        for (std::size_t j = wanted; j >= 1; --j) matched += "/" + stored[stored.size() - j];
        return matched;
    }
    return prefix;
}

std::string EpisodeRoot(std::string_view storyId, std::string_view season, std::string_view seria) {
    return "Assets/Resources/" + std::string(storyId) + "/Season_" + std::string(season) + "/Seria_" +
           std::string(seria);
}

}  // namespace velmora
