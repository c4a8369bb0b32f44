/*
 * Checks how a script line becomes a Plan, without a stage or a window. ReadSwipeLine takes the
 * split fields, the cast and the wardrobe-only flag, and answers with a mode, a character index
 * and the lists to swipe through, or with a refusal. ItemAt, PriceOf and ArrowsAt are tested on
 * their own at the end.
 */
#include <gmock/gmock.h>

#include "platform/text/strings.h"
#include "story/view/swipe_setup.h"

namespace velmora::swipe {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<episode::Content> Items(std::vector<episode::Content> items) {
    return items;
}

std::vector<episode::Character> Cast() {
    episode::Character player;
    player.id = "Player";
    player.typesNames = {"1;Светлая", "2;Смуглая"};
    player.images = Items({{"Маяк"}, {"Пирс", "", 12}});
    // Covers the offering rules: hair has item 2 on and a third that costs 15; makeup has nothing
    // available; dress is worn as 0 and has a second item bought earlier; accessory may be left
    // off; skin is not a wardrobe layer.
    player.layer = {
        {"hair", 2, false, false, true, Items({{"Волны", "", 0, true}, {"Хвост", "", 0, true}, {"Коса", "", 15}})},
        {"makeup", 1, false, false, true, Items({{"Тени", "", 5}})},
        {"dress", 0, false, true, true, Items({{"Платье", "", 0, true}, {"Пальто", "", 30, false, true}})},
        {"accessory", 0, true, false, true, Items({{"Серьги", "", 0, true}})},
        {"skin", 1, false, false, false, Items({{"Кожа", "", 0, true}})},
    };
    episode::Character ilya;
    ilya.id = "Ilya";
    ilya.layer = {{"hair", 1}};
    return {player, ilya};
}

Plan Read(std::string_view row, bool isWardrobeRun = false) {
    // The cast is built anew for each call, so one case can't affect the next.
    return ReadSwipeLine(text::Split(row, ';'), Cast(), isWardrobeRun);
}

// The player's name matches in any case, but a layer name must match exactly, so "Hair" is
// refused. Player items must exist in the table: hair ends at 3 and Types at 2.
TEST(SwipeSetup, AWardrobeChoiceThatCannotBeShownIsRefusedWithItsReason) {
    const struct {
        std::string_view row;
        std::string_view reason;
    } cases[] = {
        {"choice_1;Bob;hair;1", "no character named \"Bob\""}, {"choice_1;;hair;1", "no character named \"\""},
        {"choice_1;Player;wings;1", "has no layer \"wings\""}, {"choice_1;Player;Hair;1", "has no layer \"Hair\""},
        {"choice_1;Player;hair;", "no item numbers"},          {"choice_1;Player;hair; , ", "no item numbers"},
        {"choice_1;Player;hair", "no item numbers"},           {"choice_1;Player;hair;1,x", "no item \"x\""},
        {"choice_1;Player;hair;4", "no item \"4\""},           {"choice_1;Player;Types;0", "no item \"0\""},
        {"choice_1;Player;Types;3", "no item \"3\""},
    };
    for (const auto& c : cases) {
        const Plan plan = Read(c.row);
        EXPECT_EQ(plan.mode, Mode::kNone) << c.row;
        EXPECT_THAT(plan.refusal, HasSubstr(std::string(c.reason))) << c.row;
    }
}

// The balance is shown when a listed item still has to be paid for: "1,3" includes the hair for
// 15, "1,2" doesn't. The number 0 is accepted for a layer, though not for Types.
TEST(SwipeSetup, AWardrobeChoiceNamesThePlayerInAnyCaseOrAnotherCharacterById) {
    const struct {
        std::string_view row;
        int character;
        bool showCurrency;
    } cases[] = {
        {"choice_1; PLAYER ;hair;1,2", 0, false},
        {"choice_1;player;hair;1,3", 0, true},
        {"choice_1;Player;hair;0,1", 0, false},
        {"choice_1;Player;Types;1,2", 0, false},
        // Another character has no item table: any numbers, all free.
        {"choice_1;Ilya;hair;1,7", 1, false},
        {"choice_1;Ilya;Types;1,4", 1, false},
    };
    for (const auto& c : cases) {
        const Plan plan = Read(c.row);
        EXPECT_TRUE(plan.refusal.empty()) << c.row << ": " << plan.refusal;
        EXPECT_EQ(plan.mode, Mode::kWardrobe) << c.row;
        EXPECT_EQ(plan.character, c.character) << c.row;
        EXPECT_EQ(plan.showCurrency, c.showCurrency) << c.row;
        ASSERT_EQ(plan.lists.size(), 1u);
        // A choice opens on its first entry even though the player wears hair 2; opening on the
        // worn item is the wardrobe screen's rule.
        EXPECT_EQ(plan.lists[0].position, 0);
    }
    // Blanks around fields and numbers are trimmed, and empty pieces between commas are dropped.
    EXPECT_THAT(Read("choice_1;Player; hair ; 1 ,, 3").lists[0].numbers, ElementsAre("1", "3"));
}

TEST(SwipeSetup, AGalleryListsItsPicturesAndAsksForFeathersWhenOneIsPaid) {
    Plan plan = Read("choice_2;Image_ 1, 2 ;;FullScreen ");
    EXPECT_EQ(plan.mode, Mode::kImage);
    EXPECT_EQ(plan.character, 0);
    EXPECT_TRUE(plan.fullScreen);
    EXPECT_TRUE(plan.showCurrency);
    ASSERT_EQ(plan.lists.size(), 1u);
    EXPECT_THAT(plan.lists[0].numbers, ElementsAre("1", "2"));

    // Picture 5 is not in the table, yet the line stands and the picture counts as free; a
    // wardrobe choice would be refused for that.
    plan = Read("choice_2;image_1,5;;");
    EXPECT_FALSE(plan.fullScreen);
    EXPECT_FALSE(plan.showCurrency);
    EXPECT_EQ(Read("choice_2;image_;;").mode, Mode::kNone);
}

TEST(SwipeSetup, TheWardrobeScreenOffersEachWardrobeLayerFromTheItemWorn) {
    const Plan plan = Read("wardrobe;");
    EXPECT_EQ(plan.mode, Mode::kWardrobeGame);
    ASSERT_EQ(plan.lists.size(), 3u);  // no makeup: nothing of it is available; skin is no wardrobe layer
    EXPECT_EQ(plan.lists[0].layer, "hair");
    EXPECT_THAT(plan.lists[0].numbers, ElementsAre("1", "2"));
    // The worn item 2 is the second entry of the list, so the position is 1: a place counting from
    // 0, not an item number.
    EXPECT_EQ(plan.lists[0].position, 1);
    // Nothing worn on a layer that must be worn: the list opens on its first entry.
    EXPECT_EQ(plan.lists[1].layer, "dress");
    EXPECT_THAT(plan.lists[1].numbers, ElementsAre("1"));
    EXPECT_EQ(plan.lists[1].position, 0);
    // Where a layer may be left off, "0" comes first and moves the items one place along.
    EXPECT_THAT(plan.lists[2].numbers, ElementsAre("0", "1"));
    EXPECT_EQ(plan.lists[2].position, 0);

    // A wardrobe-only visit also offers what was bought in an earlier episode.
    EXPECT_THAT(Read("wardrobe;", true).lists[1].numbers, ElementsAre("1", "2"));
    // But only on a layer of which something is available now.
    episode::Character player;
    player.layer = {{"hat", 0, true, false, true, Items({{"Шляпа", "", 0, false, true}})}};
    EXPECT_TRUE(ReadWardrobeScreen({player}, true).lists.empty());
    EXPECT_TRUE(ReadWardrobeScreen({}, false).lists.empty());
}

TEST(SwipeSetup, ItemsArePricedUntilBoughtAndArrowsStopAtTheEnds) {
    const std::optional<std::vector<episode::Content>> table = Items({{"a", "", 20}, {"b", "", 20, false, true}});
    // Item numbers count from 1 and may carry blanks, so 0 and 3 both fall outside this table of
    // two.
    ASSERT_NE(ItemAt(table, " 1"), nullptr);
    EXPECT_EQ(PriceOf(*ItemAt(table, "1")), 20);
    EXPECT_EQ(PriceOf(*ItemAt(table, "2")), 0);
    EXPECT_EQ(ItemAt(table, "0"), nullptr);
    EXPECT_EQ(ItemAt(table, "3"), nullptr);
    EXPECT_EQ(ItemAt(std::nullopt, "1"), nullptr);

    // Feeds in item numbers that differ from their places, to show that the arrows follow the
    // position in the list alone.
    const auto arrows = [](std::vector<std::string> numbers, int position) {
        const Arrows shown = ArrowsAt({"hair", std::move(numbers), position});
        return std::pair{shown.left, shown.right};
    };
    EXPECT_EQ(arrows({"3", "5", "7"}, 0), std::pair(false, true));
    EXPECT_EQ(arrows({"3", "5", "7"}, 1), std::pair(true, true));
    EXPECT_EQ(arrows({"3", "5", "7"}, 2), std::pair(true, false));
    EXPECT_EQ(arrows({"3"}, 0), std::pair(false, false));
}

}  // namespace
}  // namespace velmora::swipe
