// Where the caret of an input field stands, and which character a tap points at.
#pragma once

#include <cstddef>

#include "platform/typesetting/layout.h"

namespace velmora::typesetting {

struct Caret {
    float x = 0;
    float top = 0;
    float bottom = 0;
};

// Before character `index` (after the last one at `layout.characters` and beyond). Where a line wraps, the index
// after its last character stands at the start of the next line.
Caret CaretAt(const Layout& layout, std::size_t index);

// The caret index nearest to a point of the box: on the line at that height (the first or last when the point is
// above or below them all), never after the line break that ends a line.
std::size_t IndexAt(const Layout& layout, float x, float y);

}  // namespace velmora::typesetting
