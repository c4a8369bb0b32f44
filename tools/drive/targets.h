// Finding what a scenario names on screen: `"text"`, a visible label that contains the text (one that equals it is
// preferred), or `@name`, a scene object. Among several matches the topmost is meant, then the one nearest the centre.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/geometry.h"

namespace velmora::drive {

struct Found {
    engine::Rect rect;  // canvas units, y up
    float alpha = 0;
    engine::Vec2 Center() const { return rect.Center(); }
};

std::optional<Found> FindTarget(const std::string& target);
// Where a tap on the target lands on it, when it is on screen and takes a tap there (nothing lies over it).
std::optional<engine::Vec2> Tappable(std::string_view target);
// The text that the named object's label shows, if it is on screen.
std::optional<std::string> TextOf(const std::string& target);
// Every text that is on screen now, top to bottom.
std::vector<std::string> TextsOnScreen();

}  // namespace velmora::drive
