/*
 * Turns a text, a style and a box into placed lines: the paragraph is prepared once, a font size
 * is settled, the text is filled into lines at that size, and each line gets its carets, runs and
 * height. Placer answers questions about one filled line at one label size; Measure adds those
 * answers up, and FitSize calls Measure for each size it tries. Lines are stacked from a top of
 * zero first and moved by the vertical alignment in a second pass, which needs the height of them
 * all.
 */
#include "platform/typesetting/typeset.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/utf8.h"
#include "platform/typesetting/line_breaks.h"
#include "platform/typesetting/line_filling.h"
#include "platform/typesetting/paragraph.h"

namespace velmora::typesetting {
namespace {

// Slack in canvas units, so that rounding in summed widths and heights does not reject a size that
// just fits, nor lose the last step of a range that comes out as 9.9999 instead of 10.
constexpr float kTolerance = 0.01f;

struct LineHeight {
    float ascent = 0;
    float depth = 0;  // from the top to the bottom
};

class Placer {
public:
    Placer(Measurer& measurer, const Paragraph& paragraph, float labelSize)
        : _measurer(measurer),
          _paragraph(paragraph),
          _labelSize(labelSize),
          _emptyLineStart(paragraph.characters.size()) {}

    // Takes the largest ascent and the largest depth over the fragments; in a line of mixed styles
    // the two may come from different ones.
    LineHeight Height(const FilledLine& line) const {
        LineHeight height;
        const auto grow = [&](const PieceStyle& style) {
            const auto metrics = _measurer.Vertical(style.face);
            const float size = style.SizeAt(_labelSize);
            height.ascent = std::max(height.ascent, metrics.ascent * size);
            // With a line skip of 1.2, an ascent of 0.9 and a descent of 0.25, size 40 gives 48
            // from the skip against 46 from the glyphs, so 48 is used. A face whose glyphs are
            // taller than its skip still gets room for them.
            height.depth = std::max({height.depth, metrics.lineSkip * size, (metrics.ascent + metrics.descent) * size});
        };
        for (const auto& fragment : line.fragments) grow(_paragraph.styles[_paragraph.pieces[fragment.piece].style]);
        if (line.fragments.empty()) grow(EmptyLineStyle());
        return height;
    }

    // From the line's start: one for each boundary between its characters.
    std::vector<float> Carets(const FilledLine& line) const {
        // Starts with one caret, so a line of n characters has n + 1 and an empty line has exactly
        // one; ContentWidth and Typeset both subtract one from the count and rely on this.
        std::vector<float> carets{0};
        for (const auto& fragment : line.fragments) {
            const auto& piece = _paragraph.pieces[fragment.piece];
            const auto& boundaries = piece.metrics->boundaries;
            const float size = _paragraph.styles[piece.style].SizeAt(_labelSize);
            // Boundaries are counted from the start of the piece, but after a wrap a fragment can
            // begin in its middle. With size 10, boundaries 0, 0.5, 1.1, 1.6 and a fragment
            // beginning at the third character of the piece, start is 0 - 11, and the next caret
            // lands at -11 + 16 = 5.
            const float start = carets.back() - boundaries[fragment.first - piece.first] * size;
            for (std::size_t c = fragment.first; c < fragment.end; ++c) {
                carets.push_back(start + boundaries[c - piece.first + 1] * size);
            }
        }
        return carets;
    }

    float ContentWidth(const FilledLine& line, const std::vector<float>& carets) const {
        const std::size_t first = First(line);
        // Walks back over trailing spaces and characters that draw nothing, so they do not push a
        // centred or right-aligned line aside. For "ab " with carets 0, 10, 20, 25 the width is
        // 20; a line of spaces alone has width 0.
        for (std::size_t i = carets.size() - 1; i > 0; --i) {
            const char32_t shown = DrawnAs(_paragraph.characters[first + i - 1]);
            if (shown != 0 && !text::IsSpace(shown)) return carets[i];
        }
        return 0;
    }

    std::size_t First(const FilledLine& line) const {
        return line.fragments.empty() ? _emptyLineStart : line.fragments.front().first;
    }

    std::vector<Run> Runs(const FilledLine& line, const std::vector<float>& carets, float x, float baseline) const {
        std::vector<Run> runs;
        const std::size_t first = First(line);
        for (const auto& fragment : line.fragments) {
            const auto& style = _paragraph.styles[_paragraph.pieces[fragment.piece].style];
            const float size = style.SizeAt(_labelSize);
            // Neighbouring fragments that look the same share one run, even when they come from
            // different pieces.
            if (runs.empty() || runs.back().face != style.face || runs.back().size != size ||
                runs.back().color != style.color) {
                runs.push_back({.face = style.face,
                                .size = size,
                                .color = style.color,
                                .x = x + carets[fragment.first - first],
                                .baseline = baseline});
            }
            auto& run = runs.back();
            // Characters that draw nothing add no text but keep their carets, so caret indices
            // still match character indices.
            for (std::size_t c = fragment.first; c < fragment.end; ++c) {
                if (const char32_t shown = DrawnAs(_paragraph.characters[c])) text::Append(run.text, shown);
            }
            // Measured again from the start of the run after each fragment, so a run joined from
            // several ends where the last of them does.
            run.width = x + carets[fragment.end - first] - run.x;
        }
        // Done after the loop, because a run that is still empty may get its text from a later
        // fragment.
        std::erase_if(runs, [](const Run& run) { return run.text.empty(); });
        return runs;
    }

private:
    // A line with no character stands after a line break, or holds an empty text.
    const PieceStyle& EmptyLineStyle() const {
        return _paragraph.pieces.empty() ? _paragraph.base : _paragraph.styles[_paragraph.pieces.back().style];
    }

    Measurer& _measurer;
    // Held by reference: the paragraph has to outlive the placer.
    const Paragraph& _paragraph;
    float _labelSize;
    // Only the last line can be empty.
    std::size_t _emptyLineStart;
};

float Offset(float room, float used, float share) {
    // Share is the part of the free space put before the content: room 300, used 100 and share 0.5
    // give 100. Content larger than its room gives a negative offset, so centred text spills over
    // both sides equally. Infinite room has no middle or end, hence 0.
    return std::isfinite(room) ? (room - used) * share : 0;
}

float Share(HorizontalAlignment alignment) {
    switch (alignment) {
        case HorizontalAlignment::kLeft:
            return 0;
        case HorizontalAlignment::kCenter:
            return 0.5f;
        case HorizontalAlignment::kRight:
            return 1;
    }
    return 0;
}

float Share(VerticalAlignment alignment) {
    switch (alignment) {
        case VerticalAlignment::kTop:
            return 0;
        case VerticalAlignment::kMiddle:
            return 0.5f;
        case VerticalAlignment::kBottom:
            return 1;
    }
    return 0;
}

struct Extent {
    float width = 0;
    float height = 0;
};

Extent Measure(Measurer& measurer, const Paragraph& paragraph, const Filling& filling, float labelSize,
               float lineSpacing) {
    const Placer placer(measurer, paragraph, labelSize);
    Extent extent;
    for (std::size_t i = 0; i < filling.lines.size(); ++i) {
        const auto& line = filling.lines[i];
        extent.width = std::max(extent.width, placer.ContentWidth(line, placer.Carets(line)));
        const float depth = placer.Height(line).depth;
        // Spacing scales the step to the next line, not the last line itself: three lines of depth
        // 40 at spacing 1.5 take 60 + 60 + 40 = 160, the same height Typeset reaches.
        extent.height += i + 1 < filling.lines.size() ? depth * lineSpacing : depth;
    }
    return extent;
}

float WrapWidth(const Style& style, Box box) {
    return style.wrap ? box.width : std::numeric_limits<float>::infinity();
}

// Fitting grows with the size, so the largest whole size that fits is found by halving the range.
float FitSize(Measurer& measurer, const Paragraph& paragraph, const Style& style, Box box) {
    // Requires autoSize to be set; Typeset checks that before calling.
    const auto [minimum, maximum] = *style.autoSize;
    const auto fits = [&](float size) {
        const Filling filling = Fill(paragraph, size, WrapWidth(style, box));
        const Extent extent = Measure(measurer, paragraph, filling, size, style.lineSpacing);
        return !filling.brokeInsideWord && extent.width <= box.width + kTolerance &&
               extent.height <= box.height + kTolerance;
    };
    int low = 0;  // fits, or is the minimum
    // The number of whole steps above the minimum: 10.5 to 14 gives 3, so 13.5 is the largest size
    // tried. A maximum below the minimum gives 0 and the minimum is returned.
    int high = static_cast<int>(std::floor(std::max(0.0f, maximum - minimum) + kTolerance));
    while (low < high) {
        // Rounded up so that the range always shrinks: with low 4 and high 5, rounding down would
        // try 4 again and never end.
        const int middle = (low + high + 1) / 2;
        if (fits(minimum + static_cast<float>(middle))) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return minimum + static_cast<float>(low);
}

}  // namespace

Layout Typeset(Measurer& measurer, std::string_view text, const Style& style, Box box) {
    const Paragraph paragraph = Prepare(measurer, text, style);
    Layout layout{.fontSize = style.autoSize ? FitSize(measurer, paragraph, style, box) : style.size,
                  .box = box,
                  .overflow = style.overflow,
                  .characters = paragraph.characters.size()};
    const float size = layout.fontSize;
    // The width the text would take with no wrapping, at the size already chosen. Only the width
    // is read, so the line spacing passed here has no effect.
    layout.preferredWidth =
        Measure(measurer, paragraph, Fill(paragraph, size, std::numeric_limits<float>::infinity()), size, 1).width;

    const Filling filling = Fill(paragraph, size, WrapWidth(style, box));
    const Placer placer(measurer, paragraph, size);
    float top = 0;
    for (std::size_t i = 0; i < filling.lines.size(); ++i) {
        const auto& filled = filling.lines[i];
        const auto carets = placer.Carets(filled);
        const auto height = placer.Height(filled);
        Line line{.first = placer.First(filled),
                  .endsWithLineBreak = filled.endsWithLineBreak,
                  .width = placer.ContentWidth(filled, carets),
                  .top = top,
                  .baseline = top + height.ascent,
                  .bottom = top + height.depth};
        // One caret more than characters, so an empty line ends where it starts.
        line.end = line.first + carets.size() - 1;
        line.x = Offset(box.width, line.width, Share(style.horizontal));
        line.runs = placer.Runs(filled, carets, line.x, line.baseline);
        for (const float caret : carets) line.carets.push_back(line.x + caret);
        // Overwritten by each line, so it ends as the bottom of the last one, without the spacing
        // that would follow it.
        layout.preferredHeight = line.bottom;
        top += height.depth * style.lineSpacing;
        layout.lines.push_back(std::move(line));
    }

    const float shift = Offset(box.height, layout.preferredHeight, Share(style.vertical));
    // Relies on Fill returning at least one line, even for an empty text.
    float left = layout.lines.front().x;
    float right = left;
    bool anyInk = false;
    for (auto& line : layout.lines) {
        line.top += shift;
        line.baseline += shift;
        line.bottom += shift;
        for (auto& run : line.runs) run.baseline += shift;
        // Lines without ink have no say in left and right. When no line has any, the bounds keep
        // zero width at the x of the first line.
        if (line.width <= 0) continue;
        left = anyInk ? std::min(left, line.x) : line.x;
        right = anyInk ? std::max(right, line.x + line.width) : line.x + line.width;
        anyInk = true;
    }
    layout.bounds = {left, layout.lines.front().top, right - left, layout.preferredHeight};
    return layout;
}

}  // namespace velmora::typesetting
