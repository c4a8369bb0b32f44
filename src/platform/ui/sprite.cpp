/*
 * Builds sprites from pixels or from a ready texture, and keeps the size that a sprite stands for
 * apart from the size of its texture, so that drawing can scale one to the other.
 */
#include "platform/ui/sprite.h"

namespace velmora::ui {

Sprite Sprite::FromPicture(const media::Picture& picture, engine::Borders borders) {
    const media::PixelRect& stored = picture.info.stored;
    Sprite sprite;
    sprite.texture = engine::Texture::FromPixels(stored.width, stored.height, picture.pixels, stored.width * 4);
    sprite.width = picture.info.width;
    sprite.height = picture.info.height;
    sprite.stored = stored;
    sprite.borders = borders;
    return sprite;
}

Sprite Sprite::FromShrunkPicture(const media::Picture& shrunk, const media::PictureInfo& full) {
    // The upload needs the shrunk sizes; layout and drawing need the full ones, so those go in
    // after it.
    Sprite sprite = FromPicture(shrunk);
    sprite.width = full.width;
    sprite.height = full.height;
    sprite.stored = full.stored;
    return sprite;
}

Sprite Sprite::FromTexture(std::shared_ptr<const engine::Texture> texture, engine::Borders borders) {
    Sprite sprite;
    if (!texture) return sprite;
    sprite.width = texture->Width();
    sprite.height = texture->Height();
    sprite.stored = {0, 0, sprite.width, sprite.height};
    sprite.borders = borders;
    // Moved last, since the sizes above are read through it.
    sprite.texture = std::move(texture);
    return sprite;
}

}  // namespace velmora::ui
