#include "story/view/nearest_sprite.h"

#include "platform/ui/sprite.h"
#include "story/view/story_sprites.h"

namespace velmora {
namespace {

// How far above the number asked for a larger picture is looked for.
constexpr int kLargerSearch = 6;

}  // namespace

NumberedSprite NearestMainBundleSprite(int k, const std::function<std::string(int)>& fileName) {
    for (int number = k; number >= 1; --number)
        if (auto sprite = MainBundleSprite(fileName(number)); sprite && !sprite->IsEmpty()) return {sprite, number};
    for (int number = std::max(k, 0) + 1; number <= k + kLargerSearch; ++number)
        if (auto sprite = MainBundleSprite(fileName(number)); sprite && !sprite->IsEmpty()) return {sprite, number};
    return {};
}

}  // namespace velmora
