/*
 * Measures a piece of text through the font registry and caches the result by face and characters.
 * The shaped width of the whole piece is authoritative; single-character advances only decide how
 * it is shared among the inner boundaries.
 */
#include "platform/typesetting/measurer.h"

#include <string>

#include "platform/text/utf8.h"
#include "platform/typesetting/line_breaks.h"

namespace velmora::typesetting {
namespace {

// Spreads `width` over the boundaries after characters [first, last), in proportion to their advances.
void Spread(std::vector<float>& boundaries, const std::vector<float>& advances, std::size_t first, std::size_t last,
            float width) {
    float total = 0;
    for (std::size_t i = first; i < last; ++i) total += advances[i];
    const float start = boundaries[first];
    float covered = 0;
    for (std::size_t i = first; i < last; ++i) {
        // Without any advance to share by, the inner boundaries stay at the start. Otherwise
        // advances of 2 and 3 over a width of 4.5 put the boundaries at 1.8 and 4.5.
        covered += total > 0 ? advances[i] : 0;
        boundaries[i + 1] = start + (total > 0 ? width * covered / total : 0);
    }
    // Set outright, so that rounding in the sums cannot move the last boundary off the width.
    if (last > first) boundaries[last] = start + width;
}

PieceMetrics Measure(FontRegistry& fonts, Face face, std::u32string_view characters) {
    std::string drawn;
    std::size_t contentBytes = 0;
    std::size_t contentCharacters = 0;
    std::vector<float> advances;
    for (const char32_t character : characters) {
        const char32_t shown = DrawnAs(character);
        // Characters that are not drawn get an entry of zero as well, which keeps advances and
        // boundaries in step with the character indices.
        advances.push_back(shown == 0 ? 0 : fonts.Advance(face, shown));
        if (shown == 0) continue;
        text::Append(drawn, shown);
        if (!text::IsSpace(shown)) {
            // The same point counted in two units: bytes of the drawn UTF-8 and characters of the
            // piece. For "ab \n" both are 2, with 3 bytes drawn and 4 characters in all.
            contentBytes = drawn.size();
            contentCharacters = advances.size();
        }
    }
    PieceMetrics metrics;
    metrics.width = fonts.Width(face, drawn);
    metrics.contentWidth = contentBytes == drawn.size()
                               ? metrics.width
                               : fonts.Width(face, std::string_view(drawn).substr(0, contentBytes));
    // The content and the white space after it are spread apart, so that the boundary after the last visible
    // character falls exactly at the content's width.
    metrics.boundaries.assign(advances.size() + 1, 0);
    Spread(metrics.boundaries, advances, 0, contentCharacters, metrics.contentWidth);
    // Starts from the boundary the first call has just set, so the two must run in this order.
    Spread(metrics.boundaries, advances, contentCharacters, advances.size(), metrics.width - metrics.contentWidth);
    return metrics;
}

}  // namespace

std::size_t Measurer::KeyHash::operator()(const Key& key) const {
    std::size_t seed = std::hash<std::u32string>{}(key.characters);
    CombineHash(seed, key.face);
    return seed;
}

std::shared_ptr<const PieceMetrics> Measurer::Piece(Face face, std::u32string_view characters) {
    // The key owns a copy of the characters, since the caller's view may not outlive the call.
    // Size is no part of it, because the metrics are per unit of size.
    Key key{FaceIndex(face), std::u32string(characters)};
    return _pieces.Get(key, [&] { return std::make_shared<const PieceMetrics>(Measure(_fonts, face, characters)); });
}

}  // namespace velmora::typesetting
