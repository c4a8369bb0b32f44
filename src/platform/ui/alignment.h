// Where something smaller than its space stands in it.
#pragma once

#include "platform/engine/geometry.h"

namespace velmora::ui {

enum class Alignment {
    kUpperLeft,
    kUpperCenter,
    kUpperRight,
    kMiddleLeft,
    kMiddleCenter,
    kMiddleRight,
    kLowerLeft,
    kLowerCenter,
    kLowerRight,
};

// The share of the free space that lies before it: x from the left, y from the top.
inline engine::Vec2 AlignmentShare(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

}  // namespace velmora::ui
