// The pictures of a composed portrait, bottom to top: the body of the character's type, the face of its emotion
// (in a make-up folder when its first layer is "makeup" and worn), then each wardrobe layer in table order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::episode {
struct Character;
}

namespace velmora {

struct PortraitLayer {
    std::string catalogueName;  // "Types", "Emotions", or the layer's name
    std::string part;           // such as "1", "1/2/5" or "1/3"
    // The player's full path in the main bundle, or another character's episode-relative name for the asset query;
    // empty where nothing is drawn.
    std::string path;
    // A wardrobe layer with nothing worn: its picture 0 is looked for, but a story normally has none.
    bool nothingWorn = false;
};

// One entry per catalogue entry. A face whose part contains "666" is a whole picture of its own: the body goes and no
// later layer is read, so the list ends with the face.
std::vector<PortraitLayer> PortraitLayers(const episode::Character& character, bool isPlayer, std::string_view storyId);

}  // namespace velmora
