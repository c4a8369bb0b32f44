// Composes a character's portrait from its layer pictures into one render texture that stands for the whole canvas
// (at most canvas-sized, smaller on a small window) and hands it to the portrait view, which owns it from then on. The
// player's pictures lie in the story's main bundle, everyone else's in the episode bundles. Every composition loads its
// layers again: nothing is kept between two.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"

namespace velmora {

namespace engine {
class RenderTexture;
}
namespace ui {
struct Sprite;
}

class Texture_Operations : public engine::Component {
public:
    // Composes character `number` (1-based) and raises `SetTextureToCharacter`, within the call. Without a renderer,
    // or for a character that does not exist, the texture is null, so the portrait's request still ends.
    void CreateCharacterImage(int number);

    static constexpr int kTextureWidth = 1080;
    static constexpr int kTextureHeight = 1920;

protected:
    void OnCreate() override;

private:
    // Every picture is stretched over the whole canvas, in order, each over what lies below.
    static std::shared_ptr<engine::RenderTexture> Merge(const std::vector<std::shared_ptr<const ui::Sprite>>& layers);
};

}  // namespace velmora
