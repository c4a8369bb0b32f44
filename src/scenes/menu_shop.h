// The main menu's shop: the offers, then clocks and feathers, each with the price that its button shows; and the
// window that follows a web payment, above everything on the canvas.
#pragma once

namespace velmora::engine {
class Object;
}

namespace velmora::scenes {

void ShopPage(engine::Object& pageStore, engine::Object& canvas);

}  // namespace velmora::scenes
