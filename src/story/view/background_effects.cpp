/*
 * Splits the effects text into items in the order written and turns each key it knows into an
 * effect, with the text of a failed tint going to the error list.
 */
#include "story/view/background_effects.h"

#include <fmt/format.h>

#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora {

BackgroundEffects ParseBackgroundEffects(std::string_view effects) {
    BackgroundEffects parsed;
    // Searched for in the whole text, not as an item; in the loop an item of just this word
    // matches no key and adds nothing.
    parsed.noTransition = text::Contains(text::Lower(effects), "notransition");
    for (const std::string& item : text::Split(effects, ',')) {
        // Items are not trimmed: the script's own spelling decides.
        const std::string key = text::Lower(item.substr(0, item.find('_')));
        const std::vector<std::string> parts = text::Split(item, '_');
        // A missing value reads as empty, so a bare "transition" gives no colour and 0 s.
        const auto part = [&](std::size_t index) { return index < parts.size() ? parts[index] : std::string(); };
        if (key == "transition") {
            parsed.items.push_back({BackgroundEffect::Kind::kTransition, part(1), text::ToFloat(part(2)).value_or(0)});
        } else if (key == "vibration") {
            parsed.items.push_back({BackgroundEffect::Kind::kVibration, {}});
        } else if (key == "blackout") {
            if (const std::optional<int> percent = text::ToInt(part(2)))
                parsed.items.push_back({BackgroundEffect::Kind::kBlackout, part(1), 0, *percent});
            else
                parsed.errors.push_back(fmt::format("\"{}\" has no integer opacity", item));
        }
    }
    return parsed;
}

}  // namespace velmora
