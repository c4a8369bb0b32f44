/*
 * Feeds short literals to the text helpers and compares whole results: splitting, trimming,
 * decoding, number parsing, rounding and encodings. The tests share no state. Between them they
 * fix what the helpers do with empty, malformed and out-of-range input.
 */
#include <gmock/gmock.h>

#include <climits>

#include "platform/text/encodings.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace velmora::text {
namespace {

TEST(Text, SplittingKeepsEmptyPieces) {
    // Three separators give four pieces, and an empty source still gives one, so the pieces number
    // one more than the separators.
    EXPECT_THAT(Split(";a;;", ';'), testing::ElementsAre("", "a", "", ""));
    EXPECT_THAT(Split("", ';'), testing::ElementsAre(""));
    EXPECT_EQ(Piece("a_b_c", '_', 1), "b");
    // An index past the last piece reads as empty, not as an error.
    EXPECT_EQ(Piece("a", '_', 1), "");
}

TEST(Text, CaseAndWhiteSpaceFollowUnicode) {
    EXPECT_EQ(Keyword("\u00a0 ЁЛКА Go\r\n"), "ёлка go");
    EXPECT_EQ(Trim("\"2-1\"", "\""), "2-1");
    EXPECT_TRUE(IsBlank(" \t\u2003"));
}

TEST(Text, InvalidBytesReadAsReplacementCharacters) {
    // The last byte opens a two-byte sequence that the end cuts off; it becomes one replacement
    // character, as the stray 0xFF does.
    EXPECT_EQ(Decode("я\xff!\xd0"), U"я\uFFFD!\uFFFD");
}

TEST(Text, OnlyWholeNumbersInRangeParse) {
    // The last case is INT_MAX + 1.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {" 12\r", 12}, {"-3", -3}, {"+4", 4}, {"", {}}, {"+-4", {}}, {"1x", {}}, {"1.5", {}}, {"2147483648", {}}};
    for (const auto& [source, number] : cases) EXPECT_EQ(ToInt(source), number) << source;
    EXPECT_EQ(ToUInt32("-1"), std::nullopt);
    EXPECT_EQ(ToFloat("0.5"), 0.5f);
    EXPECT_EQ(ToFloat("nan"), std::nullopt);
}

TEST(Text, HalvesRoundToEvenAndSumsSaturate) {
    EXPECT_EQ(RoundToEven(2.5f), 2);
    EXPECT_EQ(RoundToEven(7.5f), 8);
    EXPECT_EQ(SaturatingAdd(INT_MAX - 1, 5), INT_MAX);
    // This sum does not fit even 64 bits, so the limit has to be applied without first adding
    // plainly.
    EXPECT_EQ(SaturatingAdd(-5, LLONG_MIN), INT_MIN);
}

TEST(Text, EncodingsMatchTheirStandards) {
    EXPECT_EQ(Hex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The bits regroup as 111110, 111111 and 111100, that is 62, 63 and 60.
    EXPECT_EQ(Base64("\xfb\xff"), "+/8=");
    EXPECT_EQ(Base64Url("\xfb\xff"), "-_8");
    EXPECT_EQ(FromBase64("not base64"), std::nullopt);
    EXPECT_EQ(UrlEscape("a:/?= я"), "a%3a%2f%3f%3d%20%d1%8f");
    // Broken escapes stay as written, while a plus reads as a space.
    EXPECT_EQ(UrlUnescape("%D1%8f+%zz%4"), "я %zz%4");
    EXPECT_THAT(NewGuid(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
}

}  // namespace
}  // namespace velmora::text
