/*
 * Follows save routines from request to last write: the writer's counter must rise when a counted
 * request is made and return to 0 afterwards, whatever becomes of the story, the episode's data or
 * the signed-in account meanwhile. The tests raise requests, often change the state under them
 * before a frame runs, then let Settle run the frames and read the server back. Settle waits for
 * the counter as well as the writes, so a count that is not given back shows as a timeout.
 */
#include <functional>

#include "save_fixture.h"

namespace velmora {
namespace {

using save_test::SaveTest;

class SaveRoutines : public SaveTest {};

TEST_F(SaveRoutines, TheCounterHoldsEachRoutineFromItsRequestToItsLastWrite) {
    Events_Manager::OnSavePayment("feather_1", "key");
    // No frame has run since the request, so the count must have been taken within the call
    // itself.
    EXPECT_EQ(_writer->CountSaveProcessing(), 1);
    Events_Manager::OnSaveArt("storm");
    EXPECT_EQ(_writer->CountSaveProcessing(), 2);
    // The payment's product and key are issued in one frame and so stored together; the counter still holds both
    // routines until they have seen their writes done.
    EXPECT_EQ(_writer->CountSaveProcessing(), 2);
    // Waits for the writes alone, because the routines may still be counted when the server has
    // already answered.
    ASSERT_TRUE(FramesUntil([] { return !services::Database::Default().HasPendingWrites(); }));
    EXPECT_EQ(StoredJson("Parameters/111000111"), "\"feather_1\"");
    EXPECT_EQ(StoredJson("Parameters/111222111"), "\"key\"");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(_writer->CountSaveProcessing(), 0);
    EXPECT_EQ(StoredJson("Parameters/111222111"), "\"key\"");
}

// Requests that find nothing to write, or may not write what they name, leave nothing behind, and the counter, on
// which the end of an episode waits, goes back to 0.
TEST_F(SaveRoutines, ARequestWithNothingToWriteWritesNothingAndKeepsTheCounterRight) {
    // The cases share one stage and run in order. The one that destroys the episode's data
    // therefore comes last, and the one that deselects the story selects it again itself.
    const struct {
        const char* what;
        std::function<void()> request;
    } cases[] = {
        {"another character's wardrobe item", [] { Events_Manager::OnSaveContentLayer(1, "Coat", "c1", 1); }},
        {"a layer the character lacks", [] { Events_Manager::OnSaveCharacterLayers(0, 0, "Hat"); }},
        {"a layer the character lacks", [] { Events_Manager::OnSaveCharacterCurrentLayer(1, "Hair"); }},
        {"a character the episode lacks", [] { Events_Manager::OnSaveNewName(7); }},
        {"a chat sent by narration", [] { Events_Manager::OnSaveNewSms(0, "cafe", 3); }},
        {"a choice the episode lacks", [] { Events_Manager::OnSaveChoice(5, true); }},
        {"an image the player lacks", [] { Events_Manager::OnSaveImage(9, 1); }},
        {"a stat the story lacks", [] { Events_Manager::OnSaveStat(3, "wit"); }},
        {"a key that would climb out", [] { Events_Manager::OnSaveArt("../../../Currency"); }},
        {"a key that is two keys", [] { Events_Manager::OnSaveContentLayer(0, "Hair/Current", "h1", 1); }},
        {"a product that is a path", [] { Events_Manager::OnSaveBuyningStore("a/b"); }},
        {"no story selected",
         [] {
             // Selections count from 1, so 0 is no story. Story 1 is back before any frame runs,
             // so a routine that looked at the selection later would find a story and write into
             // it.
             Data_Main::CurrentStorySelect = 0;
             Events_Manager::OnSaveEndAdsStatus();
             Events_Manager::OnSaveScenarioLine(3);
             Events_Manager::OnSaveWardrobeStatus();
             Data_Main::CurrentStorySelect = 1;
         }},
        {"no episode data",
         [this] {
             _episode->Owner().Destroy();
             Frame();
             Events_Manager::OnSaveRelations(1, "friend");
             Events_Manager::OnSaveCharacterLayers(0, 0, "");
         }},
    };
    for (const auto& each : cases) {
        each.request();
        // Settling after each case ties a counter left standing, or a write that never ends, to
        // the request that caused it.
        EXPECT_TRUE(Settle()) << each.what;
        EXPECT_EQ(_writer->CountSaveProcessing(), 0) << each.what;
    }
    // Read once for all cases. The fixture's own counter assignments store nothing, so a
    // "Currency" here could only come from the key that climbs out of its node.
    EXPECT_EQ(StoredJson("Historys"), "absent");
    EXPECT_EQ(StoredJson("Store"), "absent");
    EXPECT_EQ(StoredJson("Currency"), "absent");
}

TEST_F(SaveRoutines, ALaterCopyOfTheWriterGoesWithoutHandlingARequest) {
    SaveData& copy = engine::Stage::Get().Create("SaveData").Add<SaveData>();
    Events_Manager::OnSaveGetBonusDay();
    // One request must be counted by the first writer alone; if the copy handled it too, it would
    // be written twice.
    EXPECT_EQ(_writer->CountSaveProcessing(), 1);
    EXPECT_EQ(copy.CountSaveProcessing(), 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SaveData::Instance, _writer);
}

TEST_F(SaveRoutines, TheEpisodeDataIsTakenWhenTheLoadingSceneLoadsWhileTheWriterHasNone) {
    // The result is the index in the character's list of layers, so Hair is 0 and Shoes is 1.
    // Names are matched with their case, and a character outside the cast gives -1.
    EXPECT_EQ(_writer->GetLayerNumber(0, "Shoes"), 1);
    EXPECT_EQ(_writer->GetLayerNumber(0, "shoes"), -1);
    EXPECT_EQ(_writer->GetLayerNumber(3, "Shoes"), -1);

    _episode->Owner().Destroy();
    Frame();
    EXPECT_EQ(_writer->GetLayerNumber(0, "Shoes"), -1) << "a destroyed holder is no holder";
    Data_Seria& next = engine::Stage::Get().Create("Data_Seria").Add<Data_Seria>();
    save_test::FillCast(next);
    // Without Hair, Shoes moves from index 1 to 0, so the final 0 can only come from the new data
    // and not from anything remembered of the old.
    next.Characters[0].layer.erase(next.Characters[0].layer.begin());
    engine::Stage::Get().ActiveSceneChanged(3);
    EXPECT_EQ(_writer->GetLayerNumber(0, "Shoes"), -1) << "only the loading scene looks";
    engine::Stage::Get().ActiveSceneChanged(2);
    EXPECT_EQ(_writer->GetLayerNumber(0, "Shoes"), 0);
}

// Leaving the story destroys its data and may select another story before a routine's later writes are issued.
TEST_F(SaveRoutines, ARoutineFinishesInTheStoryItBeganInAfterTheStoryIsLeft) {
    Events_Manager::OnSaveStat(0, "courage");
    Events_Manager::OnSaveCharacterLayers(0, 0, "");
    // From here on the routines have just what they took at their requests: the data is destroyed,
    // and the selected story is now a copy with the ID "Tide" in season 2. A path built later
    // would lead below Historys/Tide.
    _episode->Owner().Destroy();
    Data_Main::HistoriesLocalData.push_back(Data_Main::HistoriesLocalData[0]);
    Data_Main::HistoriesLocalData[1].ID = "Tide";
    Data_Main::HistoriesLocalData[1].CurrentSeason = 2;
    Data_Main::CurrentStorySelect = 2;
    ASSERT_TRUE(Settle());

    EXPECT_EQ(StoredJson(std::string(kSlot) + "Stats/courage"), R"({"Count":5,"CountSeria":2})");
    EXPECT_EQ(StoredJson(std::string(kSlot) + "Player"), R"({"Hair":{"Current":3},"Shoes":{"Current":0}})");
    EXPECT_EQ(StoredJson("Historys/Tide"), "absent");
}

TEST_F(SaveRoutines, ARoutineNeverWritesIntoTheNodeOfAnAccountSignedInAfterItsRequest) {
    Events_Manager::OnSaveStat(0, "courage");
    const services::AuthUser other = SignUp();
    Data_Main::UID = other.uid;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(_writer->CountSaveProcessing(), 0);
    // Stored reads the first account's node unless it is given a uid, as _user still names that
    // account. What must hold is that the second one received nothing.
    EXPECT_FALSE(Stored("Historys", other.uid).Exists());
}

}  // namespace
}  // namespace velmora
