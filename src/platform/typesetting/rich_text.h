// Text with inline tags: <b>, <i>, <color=…> and <size=…>, each closed by its "</…>" form, nested in any order.
// Anything else in angle brackets, and a closing tag with nothing open to close, is text exactly as written. A tag
// left open lasts to the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/typesetting/color.h"

namespace velmora::typesetting {

struct SpanStyle {
    bool bold = false;
    bool italic = false;
    // The label's own colour when empty.
    std::optional<Color> color;
    // The size is sizeScale × the label's size + sizeOffset, so that relative sizes follow an automatic size and
    // absolute ones (a scale of 0) do not.
    float sizeScale = 1;
    float sizeOffset = 0;

    bool operator==(const SpanStyle&) const = default;
};

struct Span {
    std::u32string text;
    SpanStyle style;
};

// <color=#RRGGBB>, <color=#RRGGBBAA> or a name (black, white, red, green, blue, yellow, orange, purple, grey);
// <size=N> in canvas units, <size=+N> and <size=-N> beside the enclosing size, <size=N%> of it. Tag names and
// colour names are read in any case. Neighbouring text of one style makes one span; no span is empty.
std::vector<Span> ParseRichText(std::string_view source);

// The whole text as one span, tags and all.
std::vector<Span> PlainText(std::string_view source);

}  // namespace velmora::typesetting
