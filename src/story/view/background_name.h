// A background name as the script writes it: a base name, then "_"-separated segments that pick the picture variant
// from the player's look, such as "Room_Types_hair" or "Pier_Images-3,1".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::episode {
struct Character;
}

namespace velmora {

struct BackgroundName {
    std::string base;        // the text before the first "_"
    std::string parameters;  // the name without "base_"; empty without segments
};
BackgroundName SplitBackgroundName(std::string_view name);

// The folders of the variant: "/" + key + "_" + value for each segment. "Types" is the player's body type,
// "Images-a,b" the first of those gallery images that the player has, and any other segment names one of the
// player's layers and gives its worn item. A segment that names nothing is left out and explained in `errors`.
struct ParameterPath {
    std::string path;
    std::vector<std::string> errors;
};
ParameterPath BackgroundParameterPath(std::string_view parameters, const episode::Character* player);

}  // namespace velmora
