/*
 * Splits text with inline tags into spans of equal style. The parser walks the decoded characters
 * and offers each bracketed stretch to the set of open tags, which either applies it or refuses
 * it; refused text is kept as written. Bold and italic are depth counters, colours and sizes are
 * stacks, and the style of a character is read from their state at that point. Sizes stay as a
 * scale and an offset, because the label's size is not known here.
 */
#include "platform/typesetting/rich_text.h"

#include <array>
#include <charconv>
#include <string>
#include <tuple>
#include <utility>

#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace velmora::typesetting {
namespace {

constexpr float kPercent = 100;
constexpr float kChannelMaximum = 255;

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names are in lower case because tags are lower-cased before they are looked up.
constexpr std::array kNamedColors{
    NamedColor{"black", {0, 0, 0, 1}},         NamedColor{"white", {1, 1, 1, 1}},
    NamedColor{"red", {1, 0, 0, 1}},           NamedColor{"green", {0, 0.5f, 0, 1}},
    NamedColor{"blue", {0, 0, 1, 1}},          NamedColor{"yellow", {1, 1, 0, 1}},
    NamedColor{"orange", {1, 0.647f, 0, 1}},   NamedColor{"purple", {0.5f, 0, 0.5f, 1}},
    NamedColor{"grey", {0.5f, 0.5f, 0.5f, 1}},
};

std::optional<Color> ParseHexColor(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Alpha starts at 1 and keeps that value when only six digits are given. "ff8000" gives 1,
    // 128/255 (about 0.502) and 0.
    std::array<float, 4> channels{1, 1, 1, 1};
    for (std::size_t i = 0; i < digits.size() / 2; ++i) {
        unsigned value = 0;
        const char* first = digits.data() + i * 2;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // from_chars stops quietly at the first character that is no hex digit, so "1g" would pass
        // as 1 without the check on the end.
        if (error != std::errc{} || end != first + 2) return std::nullopt;
        channels[i] = static_cast<float>(value) / kChannelMaximum;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> ParseColor(std::string_view value) {
    if (value.starts_with('#')) return ParseHexColor(value.substr(1));
    for (const auto& named : kNamedColors) {
        if (named.name == value) return named.color;
    }
    return std::nullopt;
}

// A positive decimal number with an optional fraction: no sign, exponent or blanks, which ToFloat would allow.
std::optional<float> ParseMagnitude(std::string_view digits) {
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    for (const char c : digits) {
        if ((c < '0' || c > '9') && c != '.') return std::nullopt;
    }
    return text::ToFloat(digits);
}

using SizeRule = std::pair<float, float>;

// The rule for the size inside the tag, given the rule outside it.
std::optional<SizeRule> ParseSize(std::string_view value, SizeRule outer) {
    const auto [scale, offset] = outer;
    // The sign is tested before the percent sign, so "+50%" reaches ParseMagnitude as "50%" and is
    // refused.
    if (value.starts_with('+') || value.starts_with('-')) {
        const auto magnitude = ParseMagnitude(value.substr(1));
        if (!magnitude) return std::nullopt;
        // Only the offset moves: "+4" inside {1, 0} gives {1, 4}, and a further "-1" gives {1, 3}.
        return SizeRule{scale, offset + (value.front() == '+' ? *magnitude : -*magnitude)};
    }
    if (value.ends_with('%')) {
        const auto percent = ParseMagnitude(value.substr(0, value.size() - 1));
        if (!percent || *percent <= 0) return std::nullopt;
        // Both parts are scaled so that the percentage applies to the enclosing size as a whole.
        // "50%" inside {1, 4} gives {0.5, 2}: for a label of 20, 12 instead of 24.
        return SizeRule{scale * *percent / kPercent, offset * *percent / kPercent};
    }
    const auto absolute = ParseMagnitude(value);
    if (!absolute || *absolute <= 0) return std::nullopt;
    return SizeRule{0, *absolute};
}

// The tags open at one point of the text.
class OpenTags {
public:
    // Whether `tag` (the lower-cased text between the brackets) is one that applies here; if so, it has been applied.
    bool Apply(std::string_view tag) {
        // Tags are compared whole, so "b " with a blank is not a tag. Each kind keeps its own
        // state, which is why tags of different kinds may overlap without being properly nested.
        if (tag == "b") return Open(_bold);
        if (tag == "i") return Open(_italic);
        if (tag == "/b") return Close(_bold);
        if (tag == "/i") return Close(_italic);
        if (tag == "/color") return Close(_colors);
        if (tag == "/size") return Close(_sizes);
        // A value that cannot be parsed opens nothing, so a later closing tag acts on whichever
        // tag of its kind is still open.
        if (tag.starts_with(kColor)) return Open(_colors, ParseColor(tag.substr(kColor.size())));
        if (tag.starts_with(kSize)) return Open(_sizes, ParseSize(tag.substr(kSize.size()), OuterSize()));
        return false;
    }

    SpanStyle Style() const {
        // The depth counts make doubled tags work: after "<b><b>x</b>" the text is still bold. For
        // colour and size the innermost open tag wins.
        SpanStyle style{.bold = _bold > 0, .italic = _italic > 0};
        if (!_colors.empty()) style.color = _colors.back();
        if (!_sizes.empty()) std::tie(style.sizeScale, style.sizeOffset) = _sizes.back();
        return style;
    }

private:
    static constexpr std::string_view kColor = "color=";
    static constexpr std::string_view kSize = "size=";

    static bool Open(int& depth) {
        ++depth;
        return true;
    }

    static bool Close(int& depth) {
        if (depth == 0) return false;
        --depth;
        return true;
    }

    template <class T>
    static bool Open(std::vector<T>& stack, const std::optional<T>& value) {
        if (!value) return false;
        stack.push_back(*value);
        return true;
    }

    template <class T>
    static bool Close(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    // With no size tag open, the enclosing size is the label's own: a scale of 1 and no offset.
    SizeRule OuterSize() const { return _sizes.empty() ? SizeRule{1, 0} : _sizes.back(); }

    int _bold = 0;
    int _italic = 0;
    std::vector<Color> _colors;
    std::vector<SizeRule> _sizes;
};

void Add(std::vector<Span>& spans, char32_t character, const SpanStyle& style) {
    // Comparing styles, not tags, lets text on both sides of a tag pair with nothing inside join:
    // "a<b></b>c" gives the single span "ac".
    if (spans.empty() || spans.back().style != style) spans.push_back({{}, style});
    spans.back().text.push_back(character);
}

}  // namespace

std::vector<Span> ParseRichText(std::string_view source) {
    const std::u32string characters = text::Decode(source);
    std::vector<Span> spans;
    OpenTags tags;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] == U'<') {
            // The search stops at another "<" as well, so in "a<<b>c" the first bracket is plain
            // text and the second still opens a tag.
            const auto close = characters.find_first_of(U"<>", i + 1);
            if (close != std::u32string::npos && characters[close] == U'>') {
                const std::string tag =
                    text::Lower(text::Encode(std::u32string_view(characters).substr(i + 1, close - i - 1)));
                if (tags.Apply(tag)) {
                    // Moves to the closing bracket, which the loop's own increment then steps
                    // over.
                    i = close;
                    continue;
                }
            }
        }
        // After a refused tag only its "<" is added here; the characters behind it are then read
        // one by one like other text.
        Add(spans, characters[i], tags.Style());
    }
    return spans;
}

std::vector<Span> PlainText(std::string_view source) {
    std::vector<Span> spans;
    // An empty source gives no span at all, the same as ParseRichText.
    if (!source.empty()) spans.push_back({text::Decode(source), {}});
    return spans;
}

}  // namespace velmora::typesetting
