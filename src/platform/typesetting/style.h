// How a label sets its text: face, size, colour, alignment in its box, wrapping and fitting.
#pragma once

#include <optional>

#include "platform/typesetting/color.h"
#include "platform/typesetting/face.h"

namespace velmora::typesetting {

enum class HorizontalAlignment { kLeft, kCenter, kRight };
enum class VerticalAlignment { kTop, kMiddle, kBottom };

// Text beyond the box is either drawn or cut off at the box's edges.
enum class Overflow { kOverflow, kClip };

// Sizes in canvas units.
struct SizeRange {
    float minimum = 0;
    float maximum = 0;

    bool operator==(const SizeRange&) const = default;
};

inline constexpr char32_t kNoMask = 0;

struct Style {
    Family family = Family::kSans;
    // In canvas units.
    float size = 36;
    Color color;
    bool bold = false;
    bool italic = false;
    HorizontalAlignment horizontal = HorizontalAlignment::kLeft;
    VerticalAlignment vertical = VerticalAlignment::kTop;
    // A multiple of the face's own distance between lines.
    float lineSpacing = 1;
    bool wrap = true;
    // When set, `size` gives way to the largest whole number of units above the minimum, up to the maximum, at which
    // the text fits the box without breaking inside a word; the minimum when none does.
    std::optional<SizeRange> autoSize;
    Overflow overflow = Overflow::kOverflow;
    // Off, tags are text like any other.
    bool richText = true;
    // Every character is drawn as this one (U'•' or U'*' for a password); kNoMask draws the text itself.
    char32_t mask = kNoMask;

    bool operator==(const Style&) const = default;
};

}  // namespace velmora::typesetting
