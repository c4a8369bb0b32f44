/*
 * Converts between caret indices and positions using the caret offsets stored in each line. Both
 * functions fall back to the last line, so the layout must have at least one.
 */
#include "platform/typesetting/caret.h"

#include <algorithm>
#include <cmath>

namespace velmora::typesetting {

Caret CaretAt(const Layout& layout, std::size_t index) {
    index = std::min(index, layout.characters);
    // With lines ending at 5 and 9, index 5 fails 5 < 5 and takes the second line's first caret.
    const auto found = std::ranges::find_if(layout.lines, [&](const Line& line) { return index < line.end; });
    const Line& line = found == layout.lines.end() ? layout.lines.back() : *found;
    return {line.carets[index - line.first], line.top, line.bottom};
}

std::size_t IndexAt(const Layout& layout, float x, float y) {
    const auto below = std::ranges::find_if(layout.lines, [&](const Line& line) { return y < line.bottom; });
    const Line& line = below == layout.lines.end() ? layout.lines.back() : *below;
    // The last caret stands after the line break, so it is left out: "ab" and a break have four
    // carets, of which 0 to 2 can be chosen.
    const std::size_t last = line.endsWithLineBreak ? line.carets.size() - 2 : line.carets.size() - 1;
    std::size_t nearest = 0;
    for (std::size_t i = 1; i <= last; ++i) {
        // On a tie the earlier caret stays.
        if (std::abs(line.carets[i] - x) < std::abs(line.carets[nearest] - x)) nearest = i;
    }
    return line.first + nearest;
}

}  // namespace velmora::typesetting
