/*
 * Builds the paragraph that line filling works on. Spans from the parser become one character
 * string with a style index per character, masking is applied, and the string is then cut into
 * measured pieces wherever a break is possible or the style changes. Pieces refer to characters
 * and styles by index.
 */
#include "platform/typesetting/paragraph.h"

#include <algorithm>

#include "platform/typesetting/rich_text.h"

namespace velmora::typesetting {
namespace {

// No size reaches zero, whatever a tag subtracts.
constexpr float kSmallestSize = 1;

PieceStyle Resolve(const SpanStyle& span, const Style& style) {
    // Tags can add bold or italic to the label's style but not take them away.
    return {.face = {style.family, style.bold || span.bold, style.italic || span.italic},
            .color = span.color.value_or(style.color),
            .sizeScale = span.sizeScale,
            .sizeOffset = span.sizeOffset};
}

}  // namespace

float PieceStyle::SizeAt(float labelSize) const {
    // With a label size of 20, a scale of 1 and an offset of -30 the sum is -10, and the result is
    // 1.
    return std::max(kSmallestSize, sizeScale * labelSize + sizeOffset);
}

Paragraph Prepare(Measurer& measurer, std::string_view text, const Style& style) {
    Paragraph paragraph;
    paragraph.base = Resolve({}, style);
    std::vector<std::size_t> styleOf;
    for (const auto& span : style.richText ? ParseRichText(text) : PlainText(text)) {
        paragraph.styles.push_back(Resolve(span.style, style));
        paragraph.characters += span.text;
        // Resizing fills only the new entries, so earlier characters keep their index: spans "ab"
        // and "c" give 0, 0, 1.
        styleOf.resize(paragraph.characters.size(), paragraph.styles.size() - 1);
    }
    // Done before breaking and measuring, so both see the mask and not the real text. Line breaks
    // are masked too, while the character count and the styles stay as they were.
    if (style.mask != kNoMask) std::ranges::fill(paragraph.characters, style.mask);

    const auto breaks = LineBreaks(paragraph.characters);
    const std::u32string_view characters = paragraph.characters;
    for (std::size_t first = 0; first < characters.size();) {
        std::size_t end = first + 1;
        while (end < characters.size() && breaks[end - 1] == Break::kNone && styleOf[end] == styleOf[first]) ++end;
        const std::size_t styleIndex = styleOf[first];
        // A piece cut short by a change of style carries kNone here, which tells the line filler
        // to keep it with the next one.
        paragraph.pieces.push_back(
            {.first = first,
             .end = end,
             .style = styleIndex,
             .breakAfter = breaks[end - 1],
             .metrics = measurer.Piece(paragraph.styles[styleIndex].face, characters.substr(first, end - first))});
        first = end;
    }
    return paragraph;
}

}  // namespace velmora::typesetting
