// The widths of pieces of text at one unit of size, measured once and kept for the next layout that meets them.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/typesetting/bounded_cache.h"
#include "platform/typesetting/face.h"
#include "platform/typesetting/fonts.h"

namespace velmora::typesetting {

struct PieceMetrics {
    float width = 0;
    // Without white space at the end, which may hang past the edge of a line.
    float contentWidth = 0;
    // The position of each boundary between characters, from 0 to `width`: one more than there are characters.
    std::vector<float> boundaries;
};

class Measurer {
public:
    explicit Measurer(FontRegistry& fonts) : _fonts(fonts) {}

    // A piece is shaped as a whole; its inner boundaries share its width out by the characters' own advances.
    std::shared_ptr<const PieceMetrics> Piece(Face face, std::u32string_view characters);
    VerticalMetrics Vertical(Face face) { return _fonts.Vertical(face); }

private:
    struct Key {
        std::size_t face;
        std::u32string characters;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    FontRegistry& _fonts;
    BoundedCache<Key, std::shared_ptr<const PieceMetrics>, KeyHash> _pieces{kPieceLimit};

    static constexpr std::size_t kPieceLimit = 8192;
};

}  // namespace velmora::typesetting
