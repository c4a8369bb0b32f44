/*
 * Parses small inline tables and checks which rows survive and how fields are cleaned, then checks
 * the arithmetic of a character's progress bar.
 */
#include <gmock/gmock.h>

#include "story/engine/episode_tables.h"

namespace velmora::episode {
namespace {

TEST(EpisodeTables, TheCastAndLayersEndWithALineFeedAndTheRestIsNotRead) {
    // x is no number and reads as 0, and the spaces around Ilya are trimmed.
    const auto cast = ReadCharacterTable("320;20;Player;Вера\nx;0; Ilya ;Незнакомец,Илья\n300;10;Marta;Марта");
    ASSERT_EQ(cast.size(), 2u);  // without a final line feed the last row is lost
    EXPECT_EQ(cast[1].position_Dialog, 0);
    EXPECT_EQ(cast[1].id, "Ilya");
    EXPECT_THAT(cast[1].names, testing::ElementsAre("Незнакомец", "Илья"));

    const auto layers = ReadLayerTable("hair;no;no;yes\naccessory;Yes;no;YES\n");
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_TRUE(layers[1].isSetEmpty);
    EXPECT_TRUE(layers[1].isWardrobeAdd);
    EXPECT_FALSE(layers[0].isSetEmpty);
}

TEST(EpisodeTables, ItemsTypesAndGroupsReadEveryRowThatHoldsSomething) {
    const auto items = ReadItemTable("0;hair_1;Каре\n;skipped;Нет\n25;hair_2;Косы");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].cost, 25);
    EXPECT_EQ(items[1].id, "hair_2");
    EXPECT_EQ(items[1].name, "Косы");
    EXPECT_THAT(ReadTypesTable("1;Стройная\n2;Пышная"), testing::ElementsAre("1;Стройная", "2;Пышная"));
    // A blank row and a row without a separator give no group.
    const auto groups = ReadPhoneGroups(" \nfriends; Друзья \nlonely\n");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].id, "friends");
    EXPECT_EQ(groups[0].name, " Друзья");
}

TEST(EpisodeTables, TheBarMovesInWholeStepsPerCharacter) {
    // The gap to 100 is divided into whole steps: 40 / 5 = 8 gives 60 + 8 = 68. With 80 and 3 the
    // step is 20 / 3, cut to 6, so two steps give 92.
    EXPECT_EQ(CharacterProgress(60, 5, 1), 68);
    EXPECT_EQ(CharacterProgress(60, 5, 4), 92);
    EXPECT_EQ(CharacterProgress(80, 3, 2), 92);
}

}  // namespace
}  // namespace velmora::episode
