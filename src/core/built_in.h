// The app's own resources as the game reads them. A missing or damaged one is one log line that names it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/media/picture.h"

namespace velmora {

std::optional<std::string> BuiltInText(std::string_view name);
std::optional<media::Picture> BuiltInPicture(std::string_view name);

}  // namespace velmora
