/*
 * Checks the two-way conversion between character indices and points in laid-out text. Each test
 * has the shared typesetter lay a text, then asks CaretAt for the upright line at an index or
 * IndexAt for the index nearest a point. Both read the finished layout, so no drawing is needed.
 */
#include "platform/typesetting/caret.h"

#include <gmock/gmock.h>

#include "typesetter_fixture.h"

namespace velmora::typesetting {
namespace {

Style Field() {
    Style style;
    style.size = 40;
    style.richText = false;
    return style;
}

TEST(Caret, EveryIndexLeadsBackToItself) {
    for (const char* text :
         {"Съешь же ещё этих мягких\nфранцузских булок", "Превысокомногорассмотрительствующий", "а\n\nб\n", ""}) {
        const auto layout = SharedTypesetter().Lay(text, Field(), {300, kTall});
        // A text of n characters has n + 1 caret places, the last one after its end, hence the
        // inclusive bound; the empty text has one.
        for (std::size_t i = 0; i <= layout->characters; ++i) {
            const Caret caret = CaretAt(*layout, i);
            EXPECT_GT(caret.bottom, caret.top);
            EXPECT_EQ(IndexAt(*layout, caret.x, (caret.top + caret.bottom) / 2), i) << text << " at " << i;
        }
    }
}

TEST(Caret, StandsBetweenCharactersOnTheirLine) {
    const auto layout = SharedTypesetter().Lay("один два\nтри", Field(), {1000, kTall});
    const auto& first = layout->lines[0];
    EXPECT_EQ(CaretAt(*layout, 0).x, first.x);
    // Index 4 stands right after the first word, so its x is that word's width when laid alone.
    EXPECT_NEAR(CaretAt(*layout, 4).x, SharedTypesetter().Lay("один", Field(), {1000, kTall})->lines[0].width, 0.5f);
    for (std::size_t i = 1; i < 8; ++i) EXPECT_GT(CaretAt(*layout, i).x, CaretAt(*layout, i - 1).x);
    // Index 8 is before the break and 9 opens the second line. The text has 8 + 1 + 3 = 12
    // characters, so 99 is held to 12.
    EXPECT_EQ(CaretAt(*layout, 9).top, layout->lines[1].top);
    EXPECT_EQ(CaretAt(*layout, 99).x, CaretAt(*layout, 12).x);
}

TEST(Caret, PointsOutsideTheTextFindTheNearestPlace) {
    const auto layout = SharedTypesetter().Lay("один два\nтри", Field(), {1000, kTall});
    EXPECT_EQ(IndexAt(*layout, 900, 10), 8u);    // before the line break, not after it
    EXPECT_EQ(IndexAt(*layout, -50, -50), 0u);   // above the first line
    EXPECT_EQ(IndexAt(*layout, 900, 900), 12u);  // below the last
}

TEST(Caret, AnEmptyFieldHasACaretWhereTextWouldStart) {
    Style style = Field();
    style.horizontal = HorizontalAlignment::kCenter;
    style.vertical = VerticalAlignment::kMiddle;
    const auto layout = SharedTypesetter().Lay("", style, {600, 100});
    const Caret caret = CaretAt(*layout, 0);
    // Half of the 600 by 100 box: alignment applies to the caret though there is no letter to
    // align.
    EXPECT_FLOAT_EQ(caret.x, 300);
    EXPECT_NEAR((caret.top + caret.bottom) / 2, 50, 0.01f);
    EXPECT_EQ(IndexAt(*layout, 10, 10), 0u);
}

}  // namespace
}  // namespace velmora::typesetting
