/*
 * Turns a background name into the folder path of its variant: SplitBackgroundName cuts off the
 * base, and BackgroundParameterPath resolves the rest against the player's current look. Both work
 * from their arguments alone, so the same name gives another path once the look changes.
 */
#include "story/view/background_name.h"

#include <fmt/format.h>

#include <optional>

#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "story/engine/episode_records.h"

namespace velmora {
namespace {

// The first listed image that the player has; a number that is no image of theirs is explained in `errors`.
std::optional<std::string> FirstAvailableImage(std::string_view list, const episode::Character* player,
                                               std::vector<std::string>& errors) {
    // Without a player or a gallery the count is 0, so each listed number becomes an error and the
    // vector is not read.
    const std::size_t count = player && player->images ? player->images->size() : 0;
    for (const std::string& item : text::Split(list, ',')) {
        const std::string number = text::Trim(item);
        const std::optional<int> position = text::ToInt(number);
        if (!position || *position < 1 || static_cast<std::size_t>(*position) > count) {
            errors.push_back(fmt::format("\"{}\" is no image of the player", number));
            continue;
        }
        // Numbers count from 1, so "3" reads images[2]. For "3,1" with image 3 locked and image 1
        // owned the result is "1"; items after the first owned one are not checked.
        if ((*player->images)[static_cast<std::size_t>(*position - 1)].available) return number;
    }
    return std::nullopt;
}

}  // namespace

BackgroundName SplitBackgroundName(std::string_view name) {
    BackgroundName split;
    const std::size_t cut = name.find('_');
    split.base = std::string(name.substr(0, cut));
    if (cut != std::string_view::npos) split.parameters = text::Replace(name, split.base + "_", "");
    return split;
}

// With body type 2 and item 4 worn on the layer "hair", "Types_hair" gives "/Types_2/hair_4".
ParameterPath BackgroundParameterPath(std::string_view parameters, const episode::Character* player) {
    ParameterPath result;
    for (const std::string& segment : text::Split(parameters, '_')) {
        // Empty parameters thus give an empty path, which leaves just the base name.
        if (segment.empty()) continue;
        const std::size_t dash = segment.find('-');
        const std::string key = segment.substr(0, dash);
        std::optional<std::string> value;
        if (key == "Types") {
            if (player) value = std::to_string(player->currentType);
        } else if (key == "Images") {
            value =
                FirstAvailableImage(dash == std::string::npos ? "" : segment.substr(dash + 1), player, result.errors);
        } else {
            const episode::Layer* layer = nullptr;
            if (player) {
                for (const episode::Layer& candidate : player->layer) {
                    if (candidate.name != segment) continue;
                    layer = &candidate;
                    break;
                }
            }
            if (layer)
                value = std::to_string(layer->current);
            else
                result.errors.push_back(fmt::format("the player has no layer \"{}\"", segment));
        }
        if (value) result.path += "/" + key + "_" + *value;
    }
    return result;
}

}  // namespace velmora
