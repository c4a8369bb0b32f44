// A picture as the interface and the world draw it: a texture, the full size that it stands for, and, for a picture
// that stretches, the borders that keep their size.
#pragma once

#include <memory>

#include "platform/engine/geometry.h"
#include "platform/engine/renderer.h"
#include "platform/engine/texture.h"
#include "platform/media/picture.h"

namespace velmora::ui {

struct Sprite {
    // Null without a renderer: the sizes still hold, so that layout does not depend on a window.
    std::shared_ptr<const engine::Texture> texture;
    // The full picture in pixels. A trimmed picture's texture holds only the `stored` part of it, from the top left;
    // a shrunk picture's texture holds that part at a smaller size.
    int width = 0;
    int height = 0;
    media::PixelRect stored;
    // In pixels of the texture; zero for a picture that scales as a whole.
    engine::Borders borders;
    // The point that stands at an object's position, as a share of the full size from the bottom left.
    engine::Vec2 pivot{0.5f, 0.5f};

    // Uploads a premultiplied picture.
    static Sprite FromPicture(const media::Picture& picture, engine::Borders borders = {});
    // Uploads a picture shrunk for showing (see media::Shrink), which stands for the picture `full` describes.
    static Sprite FromShrunkPicture(const media::Picture& shrunk, const media::PictureInfo& full);
    static Sprite FromTexture(std::shared_ptr<const engine::Texture> texture, engine::Borders borders = {});

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    engine::Vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

}  // namespace velmora::ui
