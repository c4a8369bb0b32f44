/*
 * Lists a portrait's pictures in drawing order and works out each one's path. The body and face
 * come first, because the face's part decides whether the wardrobe layers are read; the path and
 * add helpers then give each entry its player or character form.
 */
#include "story/view/portrait_layers.h"

#include "platform/text/strings.h"
#include "story/engine/episode_records.h"

namespace velmora {
namespace {

constexpr std::string_view kWholePictureMark = "666";

std::string MakeUpFolder(const episode::Character& character) {
    if (character.layer.empty()) return "/";
    const episode::Layer& first = character.layer.front();
    // Only the first layer can be make-up. Type 1 with make-up 2 and emotion 5 gives the part
    // "1/2/5"; with make-up 0 it gives "1/5".
    if (text::Lower(first.name) != "makeup" || first.current <= 0) return "/";
    return "/" + std::to_string(first.current) + "/";
}

}  // namespace

std::vector<PortraitLayer> PortraitLayers(const episode::Character& character, bool isPlayer,
                                          std::string_view storyId) {
    const std::string type = std::to_string(character.currentType);
    const auto path = [&](const std::string& name, const std::string& part) -> std::string {
        if (!isPlayer) return "/Characters/" + character.id + "/" + name + "/" + part + ".png";
        // The player's make-up only picks the face folder.
        if (text::Lower(name) == "makeup") return {};
        return "Assets/Resources/" + std::string(storyId) + "/Main/Player/" + name + "/" + part + ".png";
    };
    const auto add = [&](std::vector<PortraitLayer>& list, std::string name, std::string part) {
        // The path is built before name and part are moved from.
        std::string where = path(name, part);
        list.push_back({std::move(name), std::move(part), std::move(where)});
    };

    std::vector<PortraitLayer> layers;
    add(layers, "Types", type);
    add(layers, "Emotions", type + MakeUpFolder(character) + std::to_string(character.currentEmotion));
    if (text::Contains(layers.back().part, kWholePictureMark)) {
        // The body's entry stays in the list with an empty path, so the face is still the second
        // entry.
        layers.front().path.clear();
        return layers;
    }
    for (const episode::Layer& layer : character.layer) {
        const std::string item = std::to_string(layer.current);
        // For type 1, item 3 is "1/3" in a type-dependent layer and "3" in any other.
        add(layers, layer.name, layer.isTypeDependency ? type + "/" + item : item);
        layers.back().nothingWorn = layer.current == 0;
    }
    return layers;
}

}  // namespace velmora
