/*
 * Lays texts out and checks lines, runs, sizes and positions without drawing anything. A text, a
 * style and a box go in through Lay, and a shared, constant layout comes back, holding lines which
 * in turn hold runs of one style. The tests cover wrapping, alignment, automatic sizing, tags and
 * masks, and the reuse of earlier layouts. Several expected numbers are measurements of the fonts
 * in use and change with them.
 */
#include <gmock/gmock.h>

#include <limits>

#include "platform/typesetting/typesetter.h"
#include "typesetter_fixture.h"

namespace velmora::typesetting {
namespace {

using testing::ElementsAre;

// A box without limits on a side, for measuring text that should not be constrained there.
constexpr auto kUnbounded = std::numeric_limits<float>::infinity();
constexpr const char* kPangram = "Съешь же ещё этих мягких французских булок, да выпей чаю.";

Style Sized(float size) {
    Style style;
    style.size = size;
    return style;
}

std::shared_ptr<const Layout> Lay(std::string_view text, const Style& style, Box box) {
    return SharedTypesetter().Lay(text, style, box);
}

TEST(Layout, CyrillicWrapsBetweenWordsWithinTheBox) {
    const auto layout = Lay(kPangram, Sized(40), {400, kTall});
    // The space at which a line wraps stays in that line's text.
    EXPECT_THAT(LineTexts(*layout), ElementsAre("Съешь же ещё этих ", "мягких французских ", "булок, да выпей чаю."));
    for (const auto& line : layout->lines) EXPECT_LE(line.width, 400);
    // Lines stack at the face's own distance; the whole text is their sum.
    const float skip = layout->lines[1].top - layout->lines[0].top;
    // About 1.3 times the size of 40.
    EXPECT_NEAR(skip, 51.9f, 0.5f);
    EXPECT_FLOAT_EQ(layout->lines[2].top - layout->lines[1].top, skip);
    EXPECT_FLOAT_EQ(layout->preferredHeight, layout->lines[2].bottom);
}

TEST(Layout, LineBreaksAreKeptAndEndTheirLines) {
    // A break belongs to neither line's text, and a carriage return with a line feed is one break.
    // A break at the very end opens an empty line, so n breaks give n + 1 lines.
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"Первая строка\nвторая", {"Первая строка", "вторая"}},
        {"один\r\nдва", {"один", "два"}},
        {"конец\n", {"конец", ""}},
        {"\n\n", {"", "", ""}},
        {"", {""}},
    };
    for (const auto& [text, lines] : cases) {
        const auto layout = Lay(text, Sized(40), {1000, kTall});
        EXPECT_EQ(LineTexts(*layout), lines) << text;
        // The last line reaches the end of the text, even when that line is empty.
        EXPECT_EQ(layout->lines.back().end, layout->characters) << text;
    }
    const auto twoLines = Lay("а\nб", Sized(40), {1000, kTall});
    EXPECT_TRUE(twoLines->lines[0].endsWithLineBreak);
    EXPECT_FALSE(twoLines->lines[1].endsWithLineBreak);
}

TEST(Layout, AWordWiderThanTheBoxBreaksInsideIt) {
    const std::string word = "Превысокомногорассмотрительствующий";
    const auto layout = Lay("да " + word + " нет", Sized(40), {200, kTall});
    ASSERT_GE(layout->LineCount(), 4u);
    // The long word does not fill up the rest of this line; it starts on the next one and is
    // broken from there.
    EXPECT_EQ(LineText(layout->lines[0]), "да ");
    std::string joined;
    for (const auto& line : layout->lines) {
        EXPECT_LE(line.width, 200);
        // An empty line here would mean a break that took in no character.
        EXPECT_FALSE(LineText(line).empty());
        joined += LineText(line);
    }
    // Breaking inside a word adds no hyphen and loses no character.
    EXPECT_EQ(joined, "да " + word + " нет");
}

TEST(Layout, WithoutWrappingALineRunsPastTheBox) {
    const auto layout = Lay(kPangram, Sized(40), {400, kTall});
    Style style = Sized(40);
    style.wrap = false;
    const auto unwrapped = Lay(kPangram, style, {400, kTall});
    EXPECT_EQ(unwrapped->LineCount(), 1u);
    // The preferred width is that of the unwrapped text, even in a layout that did wrap.
    EXPECT_FLOAT_EQ(unwrapped->lines[0].width, layout->preferredWidth);
}

TEST(Layout, AlignmentPlacesLinesInTheBox) {
    const Box box{600, 500};
    Style style = Sized(40);
    const float width = Lay("Привет", style, box)->lines[0].width;
    const struct {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        float x;
        float top;  // of the text, whose height is one line
    } cases[] = {
        {HorizontalAlignment::kLeft, VerticalAlignment::kTop, 0, 0},
        {HorizontalAlignment::kCenter, VerticalAlignment::kMiddle, (600 - width) / 2, 0.5f},
        {HorizontalAlignment::kRight, VerticalAlignment::kBottom, 600 - width, 1},
    };
    // The share is the part of the free height that lies above the text. With a line of 51.9 in
    // 500 there are 448.1 free, so the middle alignment puts the top at about 224.
    for (const auto& [horizontal, vertical, x, share] : cases) {
        style.horizontal = horizontal;
        style.vertical = vertical;
        const auto layout = Lay("Привет", style, box);
        const auto& line = layout->lines[0];
        EXPECT_NEAR(line.x, x, 0.01f);
        // A run's x counts from the box, not from the start of its line.
        EXPECT_NEAR(line.runs[0].x, x, 0.01f);
        EXPECT_NEAR(line.top, (500 - layout->preferredHeight) * share, 0.01f);
        EXPECT_NEAR(layout->bounds.x, x, 0.01f);
        EXPECT_NEAR(layout->bounds.y, line.top, 0.01f);
    }
}

TEST(Layout, TrailingWhiteSpaceDoesNotShiftAlignedLines) {
    Style style = Sized(40);
    style.horizontal = HorizontalAlignment::kRight;
    const auto layout = Lay("слово слово слово", style, {250, kTall});
    ASSERT_EQ(layout->LineCount(), 2u);
    // The first line ends in the space it wrapped at, yet its visible end must touch the right
    // edge at 250, as the second line's does.
    EXPECT_NEAR(layout->lines[0].x + layout->lines[0].width, 250, 0.01f);
    EXPECT_NEAR(layout->lines[1].x + layout->lines[1].width, 250, 0.01f);
}

TEST(Layout, AutoSizeChoosesTheLargestSizeThatFits) {
    const Box box{400, 100};
    const char* text = "Очень длинный заголовок окна";
    Style style = Sized(40);
    style.autoSize = SizeRange{10, 80};
    const auto fitted = Lay(text, style, box);
    const float size = fitted->fontSize;
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 80);
    // Judges a size independently of the automatic choice, by laying the text at that fixed size
    // and measuring the height and each line against the box.
    const auto fits = [&](float at) {
        const auto layout = Lay(text, Sized(at), box);
        bool fit = layout->preferredHeight <= box.height;
        for (const auto& line : layout->lines) fit = fit && line.width <= box.width;
        return fit;
    };
    EXPECT_TRUE(fits(size));
    // Fitting at the chosen size but not one unit above it places the choice within a unit of the
    // largest that fits.
    EXPECT_FALSE(fits(size + 1));
    // Runs carry the fitted size, not the 40 the style asked for.
    EXPECT_EQ(fitted->lines[0].runs[0].size, size);

    // With room to spare the upper limit is taken, even above the style's own size.
    EXPECT_EQ(Lay("Да", style, {400, 200})->fontSize, 80);
    // A line is about 13 high at size 10, so nothing in the range fits a height of 10; the lower
    // limit is used and the text overflows.
    EXPECT_EQ(Lay(kPangram, style, {100, 10})->fontSize, 10);
}

TEST(Layout, AutoSizeShrinksRatherThanBreakAWord) {
    Style style = Sized(40);
    style.autoSize = SizeRange{10, 60};
    const auto layout = Lay("Превысокомногорассмотрительствующий", style, {300, kTall});
    // Broken into pieces the word could have kept a larger size; a single line shows that the size
    // gives way first.
    ASSERT_EQ(layout->LineCount(), 1u);
    EXPECT_LE(layout->lines[0].width, 300);
}

TEST(Layout, PreferredSizesOfFixtures) {
    // Sizes of PT Sans; a change here is a change in every label of the game.
    const auto hello = Lay("Привет, мир", Sized(40), {kUnbounded, kUnbounded});
    EXPECT_NEAR(hello->preferredWidth, 208.6f, 2);
    EXPECT_NEAR(hello->preferredHeight, 51.9f, 0.5f);
    EXPECT_EQ(hello->LineCount(), 1u);

    const auto pangram = Lay(kPangram, Sized(40), {300, kUnbounded});
    // The whole text on one line, although this box wraps it at 300.
    EXPECT_NEAR(pangram->preferredWidth, 1074.8f, 10);
    EXPECT_EQ(pangram->LineCount(), 5u);
    EXPECT_NEAR(pangram->preferredHeight, 5 * 51.9f, 2);

    // Canvas units do not depend on the size that measures them.
    EXPECT_NEAR(Lay(kPangram, Sized(80), {kUnbounded, kUnbounded})->preferredWidth, 2 * pangram->preferredWidth, 2);

    Style spaced = Sized(40);
    spaced.lineSpacing = 1.5f;
    // Spacing stretches the steps between lines but not the last line: four steps of 1.5 and one
    // plain line make 7 times 51.9, about 363.
    EXPECT_NEAR(Lay(kPangram, spaced, {300, kUnbounded})->preferredHeight, (4 * 1.5f + 1) * 51.9f, 3);
}

TEST(Layout, RunsFollowTheirTagsSideBySide) {
    const auto layout = Lay("а <b>жир</b> <color=red>к</color> <size=80>Б</size>", Sized(40), {1000, kTall});
    ASSERT_EQ(layout->LineCount(), 1u);
    const auto& runs = layout->lines[0].runs;
    // The spaces between tagged words are runs of their own: "а ", "жир", " ", "к", " ", "Б".
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_TRUE(runs[1].face.bold);
    EXPECT_EQ(runs[1].text, "жир");
    EXPECT_EQ(runs[3].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[5].size, 80);
    for (std::size_t i = 1; i < runs.size(); ++i) EXPECT_NEAR(runs[i].x, runs[i - 1].x + runs[i - 1].width, 0.01f);
    // The tall letter sets the line's baseline for all of its runs.
    EXPECT_NEAR(runs[0].baseline, 80 * 1.02f, 1);
    // Runs of size 40 and 80 share one baseline, so small letters stand level with the tall one.
    EXPECT_EQ(runs[0].baseline, runs[5].baseline);
    // Tags are not counted: 2 + 3 + 1 + 1 + 1 + 1.
    EXPECT_EQ(layout->characters, 9u);
}

TEST(Layout, StyleOptionsChangeWhatIsShown) {
    Style plain = Sized(40);
    plain.richText = false;
    EXPECT_EQ(LineText(Lay("<b>x</b>", plain, {1000, kTall})->lines[0]), "<b>x</b>");

    Style password = Sized(40);
    password.mask = U'•';
    // Tags are taken out first, then each remaining character is masked, the space and the line
    // break included. That is 6 + 1 + 1 + 1 = 9 marks on one line; with the tags it would be 16.
    const auto masked = Lay("пароль <b>1</b>\n", password, {1000, kTall});
    EXPECT_THAT(LineTexts(*masked), ElementsAre("•••••••••"));
    EXPECT_EQ(masked->characters, 9u);

    Style serif = Sized(40);
    serif.family = Family::kSerif;
    serif.italic = true;
    const auto story = Lay("<b>x</b>", serif, {1000, kTall});
    // The tag's bold is added to the family and italic that come from the style.
    EXPECT_EQ(story->lines[0].runs[0].face, (Face{Family::kSerif, true, true}));
}

TEST(Layout, InvalidBytesShowReplacementCharacters) {
    const auto layout = Lay("а\xff б\xd0", Sized(40), {1000, kTall});
    EXPECT_EQ(LineText(layout->lines[0]), "а\uFFFD б\uFFFD");
    // Each bad byte counts as one character, so indices stay in step with what is shown.
    EXPECT_EQ(layout->characters, 5u);
    EXPECT_GT(layout->lines[0].width, 0);
}

TEST(Layout, LayingOutAgainReturnsTheKeptLayout) {
    auto& typesetter = SharedTypesetter();
    const auto first = typesetter.Lay(kPangram, Sized(40), {400, kTall});
    // Compares pointers, not contents: the same text, style and box give the very same object, and
    // one unit of width is enough for another.
    EXPECT_EQ(typesetter.Lay(kPangram, Sized(40), {400, kTall}), first);
    EXPECT_NE(typesetter.Lay(kPangram, Sized(40), {401, kTall}), first);
}

}  // namespace
}  // namespace velmora::typesetting
