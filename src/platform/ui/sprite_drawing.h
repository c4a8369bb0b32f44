// Draws the part of a sprite that its texture holds into the rectangle that stands for the whole sprite.
#pragma once

#include "platform/engine/geometry.h"
#include "platform/ui/sprite.h"

namespace velmora::ui {

// `shownWidth` is the share of the sprite, from its left edge, that is drawn; `flipX` mirrors it.
void DrawSprite(const Sprite& sprite, const engine::Rect& whole, engine::Color tint, float shownWidth = 1,
                bool flipX = false);

}  // namespace velmora::ui
