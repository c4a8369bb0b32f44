// The main page's rewarded-video button, with its badge for two videos and the countdown to the next one.
#pragma once

namespace velmora::engine {
class Object;
}

namespace velmora::scenes {

// Above the carousel's cards, at the page's top right.
void AdsButton(engine::Object& pageMain);

}  // namespace velmora::scenes
