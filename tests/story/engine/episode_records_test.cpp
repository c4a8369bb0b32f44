/*
 * Feeds the phone book repeated and near-repeated lines and checks what it keeps and lists, then
 * checks how name tokens in a message give way to a typed name or simply vanish.
 */
#include <gmock/gmock.h>

#include "story/engine/episode_records.h"

namespace velmora::episode {
namespace {

TEST(PhoneBook, ALineIsAddedOncePerSenderAndEpisode) {
    PhoneBook book;
    EXPECT_TRUE(book.AddPhoneLine("Ilya", "player", 12, true, 1, 1));
    EXPECT_FALSE(book.AddPhoneLine("Ilya", "player", 12, true, 1, 1));
    EXPECT_TRUE(book.AddPhoneLine("Ilya", "player", 12, true, 1, 2));
    EXPECT_TRUE(book.AddPhoneLine("Ilya", "Ilya", 14, false, 1, 1));
    EXPECT_TRUE(book.AddPhoneLine("Ilya", "player", 16, true, 1, 1));
    EXPECT_EQ(book.GetPhoneHistory("Ilya")->lines.size(), 4u);
    EXPECT_EQ(book.GetPhoneLinesString("Ilya", "player", 1, 1), "12,16");
    EXPECT_EQ(book.GetPhoneLinesString("Marta", "player", 1, 1), "");
}

TEST(NameTokens, ATypedNameTakesTheTokensPlaceAndTheDefaultNameGoes) {
    std::vector<Character> cast(2);
    cast[0].id = "Player";
    cast[0].names = {"Вера"};
    cast[1].id = "Ilya";
    cast[1].names = {"Илья"};
    // Илью keeps its case ending, as only a character with isNewName set has the tagged word
    // swapped.
    const std::string text = "<Player>Вера смотрит на <Ilya>Илью.";
    EXPECT_EQ(ChangeNamesCharactersInMessage(text, cast), "Вера смотрит на Илью.");
    cast[0].names[0] = "Аня";
    cast[0].isNewName = true;
    EXPECT_EQ(ChangeNamesCharactersInMessage(text, cast), "Аня смотрит на Илью.");
}

TEST(NameTokens, ATypedNameReplacesEachTokenWithItsOwnLettersAndLeavesUntaggedWordsAlone) {
    std::vector<Character> cast(1);
    cast[0].id = "Player";
    cast[0].names = {"Мария"};
    cast[0].isNewName = true;
    // The typed name goes in uninflected, so Анне becomes Мария.
    EXPECT_EQ(ChangeNamesCharactersInMessage("<Player>Анна ждёт. Анна? Скажи <Player>Анне.", cast),
              "Мария ждёт. Анна? Скажи Мария.");
    cast[0].isNewName = false;
    EXPECT_EQ(ChangeNamesCharactersInMessage("<Player>Анна ждёт. Скажи <Player>Анне.", cast), "Анна ждёт. Скажи Анне.");
}

}  // namespace
}  // namespace velmora::episode
