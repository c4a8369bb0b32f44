/*
 * Checks how marked-up text is cut into spans of one style each. ParseRichText takes UTF-8 and
 * returns decoded text with the style its open tags add up to; whatever it does not accept as a
 * tag stays in the text. PlainText decodes in the same way but leaves tags alone.
 */
#include "platform/typesetting/rich_text.h"

#include <gmock/gmock.h>

#include "platform/text/utf8.h"

namespace velmora::typesetting {
namespace {

// Joins the spans without their styles, so that the result can be compared with the source byte
// for byte.
std::string ShownText(const std::vector<Span>& spans) {
    std::string shown;
    for (const auto& span : spans) shown += text::Encode(span.text);
    return shown;
}

TEST(RichText, UnknownMalformedAndUnbalancedTagsStayAsWritten) {
    // Refused are, among others, closing tags with nothing open, spaces inside a tag, colours of
    // four digits, a size of zero, exponents and signed percentages.
    const char* const cases[] = {
        "<Player>, привет",
        "<u>x</u>",
        "a < b > c",
        "<",
        "x>",
        "<b",
        "</b>",
        "</i></color></size>",
        "<b >x",
        "<color=>x",
        "<color=#GG0000>x",
        "<color=#FF00>x",
        "<color=pink>x",
        "<size=>x",
        "<size=0>x",
        "<size=abc>x",
        "<size= 4>x",
        "<size=1e3>x",
        "<size=+>x",
        "<size=-5%>x",
        "<>",
    };
    for (const char* source : cases) {
        const auto spans = ParseRichText(source);
        EXPECT_EQ(ShownText(spans), source);
        for (const auto& span : spans) EXPECT_EQ(span.style, SpanStyle{}) << source;
    }
}

TEST(RichText, KnownTagsStyleTheirTextAndVanish) {
    const Color red{1, 0, 0, 1};
    // A size tag is kept as a scale and an offset on the surrounding size. Nested tags combine in
    // order: half of (size + 10) is scale 0.5 and offset 5, which turns 40 into 25. A plain number
    // sets the scale to 0, so the surrounding size no longer matters.
    const struct {
        const char* source;
        SpanStyle style;  // of the text "x"
    } cases[] = {
        {"<b>x</b>", {.bold = true}},
        {"<I>x</I>", {.italic = true}},
        {"<color=#FF000080>x</color>", {.color = Color{1, 0, 0, 128 / 255.0f}}},
        {"<color=#ff0000>x</color>", {.color = red}},
        {"<color=Red>x</color>", {.color = red}},
        {"<size=50>x</size>", {.sizeScale = 0, .sizeOffset = 50}},
        {"<size=+10>x</size>", {.sizeOffset = 10}},
        {"<size=-4.5>x</size>", {.sizeOffset = -4.5f}},
        {"<size=50%>x</size>", {.sizeScale = 0.5f}},
        {"<size=20><size=+5>x</size></size>", {.sizeScale = 0, .sizeOffset = 25}},
        {"<size=+10><size=50%>x</size></size>", {.sizeScale = 0.5f, .sizeOffset = 5}},
        {"<color=red><color=#00FF00>x</color></color>", {.color = Color{0, 1, 0, 1}}},
        {"<b>x", {.bold = true}},
    };
    for (const auto& [source, style] : cases) {
        const auto spans = ParseRichText(source);
        // Tags leave no empty spans behind, and one left open holds to the end of the text.
        ASSERT_EQ(spans.size(), 1u) << source;
        EXPECT_EQ(spans[0].text, U"x") << source;
        EXPECT_EQ(spans[0].style, style) << source;
    }
}

TEST(RichText, TagsNestAndCloseByKind) {
    // The first closing b ends bold although italic was opened after it, and italic goes on over
    // "d". By the last one no b is open, so it stays as text in the span of "e".
    const auto spans = ParseRichText("a<b>b<i>c</b>d</i>e</b>");
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[1].style, (SpanStyle{.bold = true}));
    EXPECT_EQ(spans[2].style, (SpanStyle{.bold = true, .italic = true}));
    EXPECT_EQ(spans[3].style, (SpanStyle{.italic = true}));
    EXPECT_EQ(spans[4].text, U"e</b>");
    EXPECT_EQ(spans[4].style, SpanStyle{});
}

TEST(RichText, ABracketBeforeATagIsText) {
    const auto spans = ParseRichText("<<b>x</b>");
    ASSERT_EQ(spans.size(), 2u);
    // The first bracket is followed by another, so it opens no tag and the search starts again at
    // the second.
    EXPECT_EQ(spans[0].text, U"<");
    EXPECT_TRUE(spans[1].style.bold);
}

TEST(RichText, InvalidBytesAndPlainTextKeepEveryCharacter) {
    // The cut-off sequence is followed by a bracket; just its one byte is replaced, and the tag
    // after it is still recognised.
    EXPECT_EQ(ParseRichText("я\xff<b>\xd0</b>")[1].text, U"\uFFFD");
    const auto plain = PlainText("<b>x\xff</b>");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, U"<b>x\uFFFD</b>");
    // Empty input gives no span at all, so a caller cannot count on a first one.
    EXPECT_TRUE(ParseRichText("").empty());
}

}  // namespace
}  // namespace velmora::typesetting
