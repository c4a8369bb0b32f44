#include "story/view/texture_operations.h"

#include <algorithm>
#include <cmath>

#include "core/events_manager.h"
#include "platform/engine/renderer.h"
#include "platform/engine/texture.h"
#include "platform/media/bundle.h"
#include "platform/system/log.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_drawing.h"
#include "story/engine/data_seria.h"
#include "story/view/portrait_layers.h"
#include "story/view/portrait_placement.h"
#include "story/view/story_sprites.h"

namespace velmora {

void Texture_Operations::OnCreate() {
    Subscribe(Events_Manager::CreateCharacterImage, &Texture_Operations::CreateCharacterImage);
}

void Texture_Operations::CreateCharacterImage(int number) {
    std::vector<episode::Character>* cast = Data_Seria::Instance ? &Data_Seria::Instance->Characters : nullptr;
    if (!cast || number < 1 || static_cast<std::size_t>(number) > cast->size()) {
        log::Error("Portrait of character {}: no such character in the episode", number);
        Events_Manager::OnSetTextureToCharacter(nullptr);
        return;
    }
    const episode::Character& character = (*cast)[static_cast<std::size_t>(number - 1)];
    const bool isPlayer = number == 1;
    const std::vector<PortraitLayer> layers = PortraitLayers(character, isPlayer, CurrentStoryId());
    // The layers are decoded side by side first; asked for in turn below, each is then at hand.
    std::vector<media::BundleFile> files;
    for (const PortraitLayer& layer : layers) {
        if (layer.path.empty()) continue;
        files.push_back(isPlayer ? MainBundleFileAt(layer.path) : Events_Manager::OnSearchFileInBundle(layer.path));
    }
    LoadTogether(files);
    std::vector<std::shared_ptr<const ui::Sprite>> pictures;
    // A picture that is missing leaves a gap in the stack; the others are still drawn.
    for (const PortraitLayer& layer : layers) {
        if (layer.path.empty()) continue;
        if (isPlayer) {
            pictures.push_back(MainBundleSpriteAt(layer.path, layer.nothingWorn));
        } else {
            pictures.push_back(Events_Manager::OnSearchSpriteInBundle(layer.path));
            if (!pictures.back() && !layer.nothingWorn)
                log::Error("Portrait of \"{}\": no picture {}", character.id, layer.path);
        }
    }
    Events_Manager::OnSetTextureToCharacter(Merge(pictures));
}

std::shared_ptr<engine::RenderTexture> Texture_Operations::Merge(
    const std::vector<std::shared_ptr<const ui::Sprite>>& layers) {
    // Composed at the size it is shown at on this window, at most the canvas's: on a phone-sized window a
    // canvas-sized picture would cost three times the pixels to compose and keep, and be shrunk when drawn anyway.
    const float shown = engine::renderer::PixelScale() * kPortraitScale;
    const float scale = shown > 0 ? std::min(1.0f, shown) : 1.0f;
    const int width = std::max(1, static_cast<int>(std::lround(kTextureWidth * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(kTextureHeight * scale)));
    auto texture = engine::RenderTexture::Create(width, height);
    if (!texture) return nullptr;
    engine::RenderTexture::Target target(*texture, engine::kClear);
    const engine::Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    for (const auto& layer : layers)
        if (layer) ui::DrawSprite(*layer, whole, engine::kWhite);
    return texture;
}

}  // namespace velmora
