/*
 * These tests pin the pure rules behind the message window and its choices: how many lines a
 * bubble gets, how text is cleaned, how option, cost and record strings are parsed or joined, and
 * how options are shuffled and timed out. The functions are called directly with literal input,
 * without a stage or events. The shuffle also draws on the random source shared through chance, so
 * its test seeds that source before comparing results.
 */
#include <gmock/gmock.h>

#include "platform/system/chance.h"
#include "story/view/bubble_rules.h"
#include "story/view/choice_cost.h"
#include "story/view/choice_order.h"
#include "story/view/choice_record.h"
#include "story/view/message_options.h"

namespace velmora {
namespace {

using testing::ElementsAre;

TEST(BubbleRules, TheBubbleNumberFollowsTheLineCountUnlessTheMeasureIsShorter) {
    struct Case {
        int lines;
        float v;
        int k;
    };
    // v is the measure: the height in hundredths of a bubble 1200 wide, here measured in a bubble of that width.
    for (const Case& c : {Case{2, 1.6f, 2}, Case{3, 1.6f, 3}, Case{1, 1.6f, 2}, Case{2, 2.5f, 3}, Case{3, 2.5f, 3},
                          Case{1, 0.7f, 1}, Case{4, 3.5f, 4}, Case{5, 3.5f, 5}, Case{3, 3.5f, 4}})
        EXPECT_EQ(BubbleLineNumber(c.lines, c.v * 100, 1200), c.k) << c.lines << " lines, v = " << c.v;
    // At the real bubble width, lines of 58 units take one bubble each up to five.
    for (int lines = 1; lines <= 5; ++lines) EXPECT_EQ(BubbleLineNumber(lines, 58.0f * lines, 960), lines);
}

TEST(BubbleRules, ALoneEllipsisOrDashShowsAsThreeStopsAndTwoApostrophesAsAQuote) {
    EXPECT_EQ(CleanUpMessage("…"), "...");
    EXPECT_EQ(CleanUpMessage("—"), "...");
    // Only a message that is nothing but the ellipsis is replaced; one that ends a word is kept.
    EXPECT_EQ(CleanUpMessage("Ну…"), "Ну…");
    // Outer spaces go as well, and both pairs of apostrophes become double quotes.
    EXPECT_EQ(CleanUpMessage(" Он сказал ''нет'' "), "Он сказал \"нет\"");
    EXPECT_EQ(CleanUpMessage("Я"), "Я");
}

TEST(BubbleRules, SpriteNames) {
    EXPECT_EQ(BubbleSpriteName("", 3, false), "Message3.png");
    EXPECT_EQ(BubbleSpriteName("C", 1, true), "MessageC1_phone.png");
    EXPECT_EQ(PlateSpriteName('R', true), "NameR_phone.png");
}

TEST(MessageOptions, ChoiceParametersAddUp) {
    // The names are matched in any case and with stray spaces around them, so " Time_10 " still
    // sets ten.
    const ChoiceParameters all = ParseChoiceParameters(" Time_10 ,random,image_7,currency,other");
    EXPECT_EQ(all.timeForChoice, 10);
    EXPECT_TRUE(all.isRandom);
    EXPECT_EQ(all.imageNumber, "7");
    EXPECT_TRUE(all.isCurrency);
    // A time that is no number is handed back whole, so the caller can report the text as it was
    // written.
    EXPECT_EQ(ParseChoiceParameters("time_soon").badTime, "time_soon");
    EXPECT_FALSE(ParseChoiceParameters("  ").isRandom);
}

TEST(ChoiceCosts, KindsOfCost) {
    using Kind = ChoiceCost::Kind;
    EXPECT_EQ(ParseChoiceCost("", false).kind, Kind::kFree);
    const ChoiceCost price = ParseChoiceCost(" 25 ", false);
    EXPECT_EQ(price.kind, Kind::kFeathers);
    EXPECT_EQ(price.price, 25);
    // A price of zero is still a price in feathers; only an empty cost is free without an error.
    EXPECT_EQ(ParseChoiceCost("0", false).kind, Kind::kFeathers);
    const ChoiceCost gate = ParseChoiceCost("Stat_courage_3", false);
    EXPECT_EQ(gate.kind, Kind::kStatGate);
    EXPECT_EQ(gate.statId, "courage");
    EXPECT_EQ(gate.minimum, 3);
    EXPECT_EQ(ParseChoiceCost("stat_courage_lots", false).error, "stat_courage_lots");
    const ChoiceCost bad = ParseChoiceCost("дорого", false);
    // A cost that cannot be read leaves the option free and keeps the text in error.
    EXPECT_EQ(bad.kind, Kind::kFree);
    EXPECT_EQ(bad.error, "дорого");
    EXPECT_EQ(ParseChoiceCost("gold_5", false).kind, Kind::kUnknown);
    EXPECT_EQ(ParseChoiceCost("name", true).kind, Kind::kFree) << "a done button carries its question's type there";
}

TEST(ChoiceCosts, BoughtOptionsAreMatchedAsText) {
    EXPECT_TRUE(IsBoughtOption("2-3", "3"));
    EXPECT_FALSE(IsBoughtOption("2-3", "1"));
    // The match looks for the text anywhere in the stored picks, so a stored "12" counts for
    // option 1 as well as option 2.
    EXPECT_TRUE(IsBoughtOption("12", "1"));
    EXPECT_TRUE(IsBoughtOption("12", "2"));
    EXPECT_FALSE(IsBoughtOption("", "1"));
}

TEST(ChoiceCosts, ButtonPicturesByLineCount) {
    EXPECT_THAT(
        (std::vector{ChoiceSpriteNumber(1), ChoiceSpriteNumber(2), ChoiceSpriteNumber(3), ChoiceSpriteNumber(4)}),
        ElementsAre(1, 1, 2, 3));
    EXPECT_EQ(ChoiceSpriteName(true, 2), "ButtonBuyChoice2.png");
    EXPECT_EQ(ChoiceSpriteName(false, 1), "ButtonChoice1.png");
    // Of the 980 units 100 are taken off, or 300 when the flag is set.
    EXPECT_EQ(OptionTextWidth(980, false), 880);
    EXPECT_EQ(OptionTextWidth(980, true), 680);
}

TEST(ChoiceRecords, PicksAreJoinedByDashes) {
    EXPECT_EQ(ChoiceRecordName(1, 2, "7"), "1_2_7");
    EXPECT_EQ(JoinPicks("", "2"), "2");
    EXPECT_EQ(JoinPicks("2", "3"), "2-3");
    // Quotes around a stored value are dropped, while a bare value passes unchanged.
    EXPECT_EQ(StoredPicks("\"2-3\""), "2-3");
    EXPECT_EQ(StoredPicks("2"), "2");
    const OptionId id = SplitOptionId("7_12");
    EXPECT_EQ(id.choice, "7");
    EXPECT_EQ(id.option, "12");
    EXPECT_TRUE(IsDoneButtonId("get_Player"));
    // The underscore belongs to the prefix, so "getaway_1" is an ordinary option.
    EXPECT_FALSE(IsDoneButtonId("getaway_1"));
}

TEST(ChoiceOrder, AShuffleIsAPermutationThatTheSeedRepeats) {
    chance::Seed(7);
    const std::vector<int> first = ShuffledOrder(5);
    // The first call has used up random numbers, so the same seed is set again before the orders
    // are compared.
    chance::Seed(7);
    EXPECT_EQ(ShuffledOrder(5), first);
    EXPECT_THAT(first, testing::UnorderedElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(ShuffledOrder(1), ElementsAre(0));
    EXPECT_THAT(ShuffledOrder(0), testing::IsEmpty());
}

TEST(ChoiceOrder, TheCountdownPassesOverWhatThePlayerCannotPay) {
    EXPECT_EQ(CountdownTarget({true, true}, 1), 0);
    EXPECT_EQ(CountdownTarget({false, false, true}, 1), 2);
    // The second argument counts from one and the result from zero: 2 starts at index 1, which
    // cannot be paid, and moves on to index 2.
    EXPECT_EQ(CountdownTarget({true, false, true}, 2), 2);
    EXPECT_EQ(CountdownTarget({false, false}, 1), std::nullopt);
    EXPECT_EQ(CountdownTarget({}, 1), std::nullopt);
}

}  // namespace
}  // namespace velmora
