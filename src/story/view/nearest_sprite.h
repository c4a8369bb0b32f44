// Families of interface pictures numbered by size ("Message1.png" to "Message6.png"): the one asked for, or the
// nearest one the story has.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace velmora::ui {
struct Sprite;
}

namespace velmora {

struct NumberedSprite {
    std::shared_ptr<const ui::Sprite> sprite;
    int number = 0;
};

// Number k of the main bundle's family, else the nearest smaller one, else the nearest larger one; none when the
// family has no picture near k at all.
NumberedSprite NearestMainBundleSprite(int k, const std::function<std::string(int)>& fileName);

}  // namespace velmora
