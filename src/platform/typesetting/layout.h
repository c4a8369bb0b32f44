// Text laid out in a box, in canvas units, with x to the right and y down from the box's top-left corner.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/typesetting/color.h"
#include "platform/typesetting/face.h"
#include "platform/typesetting/style.h"

namespace velmora::typesetting {

// An infinite width or height is a box without that limit.
struct Box {
    float width = 0;
    float height = 0;

    bool operator==(const Box&) const = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// Text of one face, size and colour on one line.
struct Run {
    // UTF-8, as it is drawn: masked, without line breaks.
    std::string text;
    Face face;
    float size = 0;
    Color color;
    float x = 0;
    float baseline = 0;
    float width = 0;
};

// Characters are counted in the text as shown: tags left out, one for each code point.
struct Line {
    std::vector<Run> runs;
    // The first character and the one past the last; a line break belongs to the line it ends.
    std::size_t first = 0;
    std::size_t end = 0;
    bool endsWithLineBreak = false;
    float x = 0;
    // Without the white space at its end.
    float width = 0;
    float top = 0;
    float baseline = 0;
    float bottom = 0;
    // The x of each boundary between characters, from before `first` to after the character before `end`.
    std::vector<float> carets;
};

struct Layout {
    // Never empty: an empty text has one empty line, where a caret can stand.
    std::vector<Line> lines;
    // The label's size after fitting.
    float fontSize = 0;
    // The widest line if nothing wrapped.
    float preferredWidth = 0;
    // The height of all lines at the box's width.
    float preferredHeight = 0;
    // Around the lines, white space at their ends left out.
    Rect bounds;
    Box box;
    Overflow overflow = Overflow::kOverflow;
    std::size_t characters = 0;

    std::size_t LineCount() const { return lines.size(); }
};

}  // namespace velmora::typesetting
