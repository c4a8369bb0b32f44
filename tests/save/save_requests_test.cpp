/*
 * Checks against the server which path and which JSON a save request writes, and which writes
 * travel together. Requests are raised as events over the fixture's cast, Settle runs frames until
 * routines and writes are done, and the record is read back. Story progress lies below the slot
 * node, while payments, bonus and ads values lie directly below the user's node. Where writes must
 * not be split, AppliedRequests is taken before and after and the difference must be 1.
 */
#include "save_fixture.h"

namespace velmora {
namespace {

using save_test::SaveTest;

struct StoredValue {
    std::string path;  // below the slot node, or below the user's node when it starts with "/"
    std::string json;
};

class SaveRequests : public SaveTest {
protected:
    void ExpectStored(const std::vector<StoredValue>& values) {
        for (const StoredValue& value : values) {
            // "/BonusIsGet" is read as BonusIsGet below the user's node, while "Reset" becomes
            // Historys/Maris/SavesProgress/1/Reset.
            const std::string path = value.path.starts_with('/') ? value.path.substr(1) : kSlot + value.path;
            EXPECT_EQ(StoredJson(path), value.json) << path;
        }
    }
};

TEST_F(SaveRequests, EachRequestStoresItsValueWhereTheRecordKeepsIt) {
    Data_Main::CurrentHistory().IsResetStory = true;
    Data_Main::CurrentHistory().OpenSeria = true;
    Data_Main::CurrentHistory().CurrentSeria = 1;
    Events_Manager::OnSaveScenarioLine(41);
    // The request also moves the story's line in memory, and does so before any frame has run.
    EXPECT_EQ(Data_Main::CurrentHistory().CurrentScenarioLine, 41);
    // These requests carry no value. The writer takes friend_ 4 and romance 7 from character 1 of
    // the episode's data, and the stat's Count 5 and CountSeria 2 from the story.
    Events_Manager::OnSaveRelations(1, "friend");
    Events_Manager::OnSaveRelations(1, "Romance");
    Events_Manager::OnSaveStat(0, "courage");
    Events_Manager::OnSaveNewName(0);
    Events_Manager::OnSaveCurrentName(0);
    Events_Manager::OnSaveCharacterCurrentLayer(1, "Coat");
    Events_Manager::OnSaveCharacterCurrentLayer(0, "Types");
    Events_Manager::OnSaveContentLayer(0, "Hair", "h2", 1);
    // Questions and images are requested by index but stored by name: entry 0 has the key
    // "1_1_name" and ends up at Season1/Seria1/name, and image 1 is stored as "lighthouse".
    Events_Manager::OnSaveQuestion(0);
    Events_Manager::OnSaveImage(1, 1);
    Events_Manager::OnSaveArt("storm");
    Events_Manager::OnSaveResetStatus();
    Events_Manager::OnSaveCurrentSeria();
    Events_Manager::OnSaveStatusSeria();
    Events_Manager::OnSaveNewSms(1, "cafe", 15);
    Events_Manager::OnSaveNewSms(2, "cafe", 14);
    Events_Manager::OnSavePayment("feather_2", "6f1c");
    Events_Manager::OnSaveGetBonusDay();
    Data_Main::AdsTime = 1700000000;
    Events_Manager::OnSaveAdsTime(false);
    // Needs no request of its own: assigning a value other than the fixture's 2 is what gets the
    // count stored.
    Data_Main::AdsForWatch = 1;
    ASSERT_TRUE(Settle());

    ExpectStored({
        {"CurrentScenarioLine", "41"},
        {"Relations/ilya/friend", "4"},
        // The type is the key as given, and anything but "friend" is the romance.
        {"Relations/ilya/Romance", "7"},
        {"Stats/courage/Count", "5"},
        {"Stats/courage/CountSeria", "2"},
        {"Player/NewName", "\"Вера\""},
        {"Player/CurrentName", "2"},
        {"Characters/ilya/Coat/Current", "2"},
        {"Player/Types/Current", "2"},
        {"Player/Hair/h2", "1"},
        {"Questions/Season1/Seria1/name", "\"Лена\""},
        {"Images/lighthouse", "1"},
        {"/Historys/Maris/Main/Arts/Season1/Seria1/storm", "1"},
        {"Reset", "1"},
        {"CurrentSeason", "1"},
        {"CurrentSeria", "1"},
        {"OpenSeria", "true"},
        {"Phone/cafe/Season_1/Seria_1/player", "\"12,15\""},
        {"Phone/cafe/Season_1/Seria_1/ilya", "\"14\""},
        {"/Parameters/111000111", "\"feather_2\""},
        {"/Parameters/111222111", "\"6f1c\""},
        {"/BonusIsGet", "true"},
        {"/ADSTimer", "1700000000000"},
        {"/AdsForWatch", "1"},
    });

    // The removing forms.
    Data_Main::CurrentHistory().IsResetStory = false;
    // With the story's flag down, the same request that stored 1 takes the key away instead of
    // storing 0.
    Events_Manager::OnSaveResetStatus();
    Events_Manager::OnDeleteNewName(0);
    Events_Manager::OnRemovePayment();
    Events_Manager::OnSaveAdsTime(true);
    ASSERT_TRUE(Settle());
    ExpectStored(
        {{"Reset", "absent"}, {"Player/NewName", "absent"}, {"/Parameters", "absent"}, {"/ADSTimer", "absent"}});
}

TEST_F(SaveRequests, ALayerStoresItsWornItemAndTheItemsKeyInOneRequest) {
    // The first number chooses the place: 0 writes to the layer directly below Player, 4 to a copy
    // below SavePoints/4. The worn item counts from 1, so Hair's current 3 is its third item, h3,
    // and that key is stored as 1.
    Events_Manager::OnSaveCharacterLayers(0, 0, "Hair");
    Events_Manager::OnSaveCharacterLayers(4, 0, "Hair");
    // Nothing worn: "Current" 0 and no item key; the body type has no item either.
    Events_Manager::OnSaveCharacterLayers(0, 0, "Shoes");
    Events_Manager::OnSaveCharacterLayers(0, 0, "Types");
    // Another character's layer has no item keys.
    Events_Manager::OnSaveCharacterLayers(0, 1, "Coat");
    ASSERT_TRUE(Settle());

    // The whole node is compared, so a stray key, such as one for an item that is not worn, fails
    // the test as well.
    EXPECT_EQ(StoredJson(std::string(kSlot) + "Player"),
              R"({"Hair":{"Current":3,"h3":1},"SavePoints":{"4":{"Hair":{"Current":3,"h3":1}}},)"
              R"("Shoes":{"Current":0},"Types":{"Current":2}})");
    EXPECT_EQ(StoredJson(std::string(kSlot) + "Characters/ilya"), R"({"Coat":{"Current":2}})");
}

TEST_F(SaveRequests, TheAllLayersFormStoresEveryLayersCurrentAndNothingElse) {
    // An empty name stands for the character's whole list of layers. Hair is stored here without
    // its h3 key, and the body type, which is not in that list, is left out.
    Events_Manager::OnSaveCharacterLayers(2, 0, "");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StoredJson(std::string(kSlot) + "Player"),
              R"({"SavePoints":{"2":{"Hair":{"Current":3},"Shoes":{"Current":0}}}})");
}

// The charge and what it bought must never be stored apart, even when the app is killed between two requests.
TEST_F(SaveRequests, APaidChoiceLeavesWithItsChargeInOneRequest) {
    // Writes still on their way from the set-up would be counted in the difference, so they are
    // let through first.
    ASSERT_TRUE(Settle());
    const long before = services::Database::Default().AppliedRequests();
    // Entry 1 is "gift": its selection "1-3" goes to the slot, and the true adds the bought "3"
    // below Main/ChoicesBuy. The feathers are assigned before any frame ends, so all three writes
    // leave together.
    Events_Manager::OnSaveChoice(1, true);
    Data_Main::Feather_Count = 120;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(services::Database::Default().AppliedRequests() - before, 1);
    EXPECT_EQ(StoredJson(std::string(kSlot) + "Choices/Season1/Seria1/gift"), "\"1-3\"");
    EXPECT_EQ(StoredJson("Historys/Maris/Main/ChoicesBuy/Season1/Seria1/gift"), "\"3\"");
    EXPECT_EQ(StoredJson("Feather"), "120");

    // An unpaid choice stores its selection alone and leaves no trace among the bought ones.
    Events_Manager::OnSaveChoice(0, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StoredJson(std::string(kSlot) + "Choices/Season1/Seria1/boat"), "\"2\"");
    EXPECT_EQ(StoredJson("Historys/Maris/Main/ChoicesBuy/Season1/Seria1/boat"), "absent");
}

// A season restart moves a finished story back into its last season: an episode stored without its season would
// place the story where it never stood.
TEST_F(SaveRequests, TheSeasonAndTheEpisodeAreStoredTogetherInOneRequest) {
    ASSERT_TRUE(Settle());
    const long before = services::Database::Default().AppliedRequests();
    Data_Main::CurrentHistory().CurrentSeason = 2;
    Data_Main::CurrentHistory().CurrentSeria = 1;
    Events_Manager::OnSaveCurrentSeria();
    Data_Main::CurrentHistory().CurrentSeason = 3;  // taken at the request
    ASSERT_TRUE(Settle());
    EXPECT_EQ(services::Database::Default().AppliedRequests() - before, 1);
    EXPECT_EQ(StoredJson(std::string(kSlot) + "CurrentSeason"), "2");
    EXPECT_EQ(StoredJson(std::string(kSlot) + "CurrentSeria"), "1");
}

TEST_F(SaveRequests, TheWardrobeButtonHearsOfTheFlagOnlyOnceItIsStored) {
    Data_Main::CurrentHistory().WardrobeActive = true;
    int heard = 0;
    bool storedWhenHeard = false;
    const Subscription listening = Events_Manager::ButtonWatdrobeChangeStatus.Subscribe([&] {
        ++heard;
        // Noted inside the listener, because after the frame has ended it could no longer be told
        // whether the answer came before the call or after it.
        storedWhenHeard = !services::Database::Default().HasPendingWrites();
    });
    Events_Manager::OnSaveWardrobeStatus();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(_writer->CountSaveProcessing(), 0) << "the wardrobe flag is not counted";
    // The counter says nothing about this routine, so the loop waits for the listener to be
    // called.
    ASSERT_TRUE(FramesUntil([&] { return heard > 0; }));
    EXPECT_TRUE(storedWhenHeard);
    EXPECT_EQ(StoredJson(std::string(kSlot) + "WardrobeActive"), "true");
}

}  // namespace
}  // namespace velmora
