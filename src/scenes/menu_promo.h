// The promo-code window over the options page: the input panel, and the result window that takes its place.
#pragma once

namespace velmora::engine {
class Object;
}

namespace velmora::scenes {

// Hidden until the options page's promo-code button shows it.
engine::Object& PromoCodeWindow(engine::Object& page);

}  // namespace velmora::scenes
