// A label's text made ready for lines: characters, their styles, and the measured pieces between break opportunities.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/typesetting/color.h"
#include "platform/typesetting/face.h"
#include "platform/typesetting/line_breaks.h"
#include "platform/typesetting/measurer.h"
#include "platform/typesetting/style.h"

namespace velmora::typesetting {

// The style of a stretch of text; its size follows the label's.
struct PieceStyle {
    Face face;
    Color color;
    float sizeScale = 1;
    float sizeOffset = 0;

    float SizeAt(float labelSize) const;
};

// Characters of one style with no break opportunity inside.
struct Piece {
    std::size_t first = 0;
    std::size_t end = 0;
    std::size_t style = 0;
    Break breakAfter = Break::kNone;
    std::shared_ptr<const PieceMetrics> metrics;
};

struct Paragraph {
    std::u32string characters;
    std::vector<PieceStyle> styles;
    std::vector<Piece> pieces;
    // For a line that holds no character at all.
    PieceStyle base;
};

Paragraph Prepare(Measurer& measurer, std::string_view text, const Style& style);

}  // namespace velmora::typesetting
