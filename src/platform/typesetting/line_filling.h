// Greedy line filling: as many words on a line as fit, a word broken inside only when it is wider than a line alone.
#pragma once

#include <vector>

#include "platform/typesetting/paragraph.h"

namespace velmora::typesetting {

// Characters [first, end) of one piece.
struct Fragment {
    std::size_t piece = 0;
    std::size_t first = 0;
    std::size_t end = 0;
};

struct FilledLine {
    std::vector<Fragment> fragments;
    bool endsWithLineBreak = false;
};

struct Filling {
    // Never empty.
    std::vector<FilledLine> lines;
    bool brokeInsideWord = false;
};

// At `labelSize`, into lines of at most `width` (infinite for no wrapping). White space may hang past the edge.
Filling Fill(const Paragraph& paragraph, float labelSize, float width);

// The width of characters [first, end) of a piece, at the label's size.
float FragmentWidth(const Paragraph& paragraph, const Fragment& fragment, float labelSize);

}  // namespace velmora::typesetting
