/*
 * Fills lines from a prepared paragraph in one pass. Pieces not separated by a break opportunity
 * are joined into a word, which goes on the current line, on a new one, or is split by character
 * when even an empty line is too narrow. The current line and its pen position are shared state:
 * ending a line stores the one and resets both. Widths are kept per unit of size, so each is
 * multiplied by its piece's size at the label size being tried.
 */
#include "platform/typesetting/line_filling.h"

#include "platform/text/utf8.h"

namespace velmora::typesetting {
namespace {

// Widths that differ by less than this are equal, so that a text measured to fit does fit.
constexpr float kTolerance = 0.01f;

class LineFiller {
public:
    LineFiller(const Paragraph& paragraph, float labelSize, float width)
        : _paragraph(paragraph), _labelSize(labelSize), _width(width) {}

    // Callable only on a temporary, because the result is moved out and the filler cannot be used
    // again.
    Filling Run() && {
        const auto& pieces = _paragraph.pieces;
        // A word can span several pieces: a change of style in mid-word ends a piece with kNone
        // after it, and such pieces must stay together.
        for (std::size_t first = 0; first < pieces.size();) {
            std::size_t last = first;
            while (last + 1 < pieces.size() && pieces[last].breakAfter == Break::kNone) ++last;
            PlaceWord(first, last);
            if (pieces[last].breakAfter == Break::kMandatory) EndLine(true);
            first = last + 1;
        }
        // Runs even with no pieces left, which gives an empty text its one line and a text ending
        // in a line break its empty last line.
        EndLine(false);
        return std::move(_filling);
    }

private:
    float Size(const Piece& piece) const { return _paragraph.styles[piece.style].SizeAt(_labelSize); }
    bool Exceeds(float x) const { return x > _width + kTolerance; }

    // Pieces [first, last] make a word: no break opportunity inside it.
    void PlaceWord(std::size_t first, std::size_t last) {
        float width = 0;
        for (std::size_t i = first; i < last; ++i)
            width += _paragraph.pieces[i].metrics->width * Size(_paragraph.pieces[i]);
        // Only the last piece drops its trailing white space. With a width of 100 and the pen at
        // 60, a word 45 wide with 40 of content still fits, and the pen moves on to 105.
        const float content = width + _paragraph.pieces[last].metrics->contentWidth * Size(_paragraph.pieces[last]);
        if (!_line.fragments.empty() && Exceeds(_x + content)) EndLine(false);
        // The line is empty here either from the start or because the line above has just ended
        // it. With an infinite width neither test holds.
        if (_line.fragments.empty() && Exceeds(content)) return BreakInside(first, last);
        for (std::size_t i = first; i <= last; ++i) {
            const auto& piece = _paragraph.pieces[i];
            _line.fragments.push_back({i, piece.first, piece.end});
            _x += piece.metrics->width * Size(piece);
        }
    }

    // Character by character; white space, and a character that takes no room (a combining mark), never starts a
    // line.
    void BreakInside(std::size_t first, std::size_t last) {
        _filling.brokeInsideWord = true;
        for (std::size_t i = first; i <= last; ++i) {
            const auto& piece = _paragraph.pieces[i];
            const auto& boundaries = piece.metrics->boundaries;
            Fragment fragment{i, piece.first, piece.first};
            for (std::size_t c = piece.first; c < piece.end; ++c) {
                const float advance = (boundaries[c - piece.first + 1] - boundaries[c - piece.first]) * Size(piece);
                const bool starts = advance > 0 && !text::IsSpace(_paragraph.characters[c]);
                // The last condition demands something on the line already, so a box narrower than
                // one character still takes one per line instead of yielding empty lines. With a
                // width of 10 and advances of 4, the third character would reach 12 and starts a
                // new line.
                if (starts && Exceeds(_x + advance) && (fragment.end > fragment.first || !_line.fragments.empty())) {
                    if (fragment.end > fragment.first) _line.fragments.push_back(fragment);
                    EndLine(false);
                    fragment = {i, c, c};
                }
                fragment.end = c + 1;
                _x += advance;
            }
            // The line is left open with the pen after this tail, so the next word may follow on
            // it.
            _line.fragments.push_back(fragment);
        }
    }

    void EndLine(bool byLineBreak) {
        _line.endsWithLineBreak = byLineBreak;
        _filling.lines.push_back(std::move(_line));
        _line = {};
        _x = 0;
    }

    const Paragraph& _paragraph;
    float _labelSize;
    float _width;
    Filling _filling;
    FilledLine _line;
    float _x = 0;
};

}  // namespace

Filling Fill(const Paragraph& paragraph, float labelSize, float width) {
    return LineFiller(paragraph, labelSize, width).Run();
}

float FragmentWidth(const Paragraph& paragraph, const Fragment& fragment, float labelSize) {
    // Fragments count characters through the whole paragraph, boundaries from the piece's start:
    // for a piece starting at 10, fragment [12, 14) takes boundary 4 minus boundary 2.
    const auto& piece = paragraph.pieces[fragment.piece];
    const auto& boundaries = piece.metrics->boundaries;
    return (boundaries[fragment.end - piece.first] - boundaries[fragment.first - piece.first]) *
           paragraph.styles[piece.style].SizeAt(labelSize);
}

}  // namespace velmora::typesetting
