// Delivers the player's input to the scene: the real window's events or the driver's.
#pragma once

#include <string_view>

#include "platform/engine/geometry.h"
#include "platform/engine/life.h"
#include "platform/engine/pointer.h"

namespace velmora::engine {
class Component;
}

namespace velmora::engine::input {

// Canvas units from the bottom left.
void PointerDown(Vec2 position);
void PointerMove(Vec2 position);
void PointerUp(Vec2 position);
void Scroll(Vec2 position, float steps);
void Text(std::string_view text);
void Key(std::string_view key);

// Whether a tap at this point would reach a handler now; the driver waits for it.
bool WouldTap(Vec2 position);

// The component that gets keys and text; null for none.
void Focus(Component* component);
Component* Focused();

// Canvas units a press may move before it becomes a drag.
inline constexpr float kDragThreshold = 20;

}  // namespace velmora::engine::input
