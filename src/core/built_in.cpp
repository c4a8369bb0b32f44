/*
 * Looks resources up through the shared game services and turns each failure into a log line and
 * an empty result, which callers must test for.
 */
#include "core/built_in.h"

#include "core/game_services.h"
#include "platform/media/resources.h"
#include "platform/system/log.h"

namespace velmora {

std::optional<std::string> BuiltInText(std::string_view name) {
    const media::Resources* resources = Services().resources;
    // A missing resource store is treated like an unknown name.
    auto text = resources ? resources->Text(name) : std::nullopt;
    if (!text) log::Error("{}: no such built-in resource", name);
    return text;
}

std::optional<media::Picture> BuiltInPicture(std::string_view name) {
    const media::Resources* resources = Services().resources;
    if (!resources) {
        log::Error("{}: no such built-in resource", name);
        return std::nullopt;
    }
    auto picture = resources->DecodePicture(name);
    if (!picture) {
        // Here the store's own message is logged, as decoding can fail for several reasons.
        log::Error("{}", picture.ErrorMessage());
        return std::nullopt;
    }
    return std::move(*picture);
}

}  // namespace velmora
