/*
 * Runs the end of an episode through the real writer and database and reads the stored JSON back.
 * The state in memory moves on at once, while the copies and then the move itself are stored over
 * later frames; progress reports mark the stages. A test therefore runs frames until 100 is
 * reported and settles before it looks at the database.
 */
#include "save_fixture.h"

namespace velmora {
namespace {

using save_test::SaveTest;
using testing::ElementsAre;

class EndSeriaSave : public SaveTest {};

TEST_F(EndSeriaSave, TheStoryMovesOnWithTheCopiesOfHowTheNextEpisodeBeginsAndItsPositionInOneRequest) {
    Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
    story.WardrobeActive = true;
    story.OpenSeria = true;
    story.CurrentScenarioLine = 57;
    story.IsEndAdsWatch = true;  // silent, as the start-up's load
    story.IsEndAdsWatch = true;  // stored
    Data_Main::Feather_Count = 10;
    (*_episode->Characters[0].images)[1].available = true;
    // Settling here keeps the writes of the preparation out of the request count taken further
    // down.
    ASSERT_TRUE(Settle());
    ASSERT_EQ(StoredJson(std::string(kSlot) + "EndAdsWatch"), "1");

    std::vector<int> reports;
    long appliedBeforeTheMove = -1;
    const Subscription progress = Events_Manager::Controller_Loading_Change.Subscribe([&](float value, bool) {
        reports.push_back(static_cast<int>(value));
        // The count is taken inside the report of 90, after the copies and before the move, so the
        // difference at the end covers the move alone.
        if (value == 90) appliedBeforeTheMove = services::Database::Default().AppliedRequests();
    });
    Events_Manager::OnSaveEndSeria();
    // Checked with no frame run since the call: saving is still under way, yet the story in memory
    // is already in episode 2.
    EXPECT_TRUE(_writer->IsEndSeriaSaving());
    EXPECT_EQ(story.CurrentSeria, 2);
    EXPECT_TRUE(story.IsOpenMainWardrobe) << "the wardrobe opens without a relaunch";
    EXPECT_EQ(story.StatsData[0].CountSeria, 0);
    ASSERT_TRUE(FramesUntil([&] { return !reports.empty() && reports.back() == 100; }));
    ASSERT_TRUE(Settle());

    // One other character takes the whole share of 30, so 15 + 30 = 45. The player's first layer
    // reports 45 again, and the second adds half of 25, which is 12.5 and rounds to 12.
    EXPECT_FALSE(_writer->IsEndSeriaSaving());
    // The stat, Ilya, the player's two layers, the two images, then the move.
    EXPECT_THAT(reports, ElementsAre(0, 45, 45, 57, 70, 80, 90, 92, 93, 95, 100));
    // Season, episode, line, opened flag, the video mark and the reward: all or nothing.
    EXPECT_EQ(services::Database::Default().AppliedRequests() - appliedBeforeTheMove, 1);

    EXPECT_EQ(StoredJson("Historys/Maris/Main/MaxPath"), "\"1_2\"");
    const std::string slot = kSlot;
    EXPECT_EQ(StoredJson(slot + "Stats/courage"), R"({"CountSeria":0,"Season1":{"Seria2":5}})");
    EXPECT_EQ(StoredJson(slot + "Relations/ilya/Season1/Seria2"), R"({"Friend":4,"Romance":7})");
    // Only the layer that differs from its default is copied for Ilya, while the player below also
    // gets Shoes with a Current of 0.
    EXPECT_EQ(StoredJson(slot + "Characters/ilya/Season1/Seria2"), R"({"Coat":{"Current":2}})");
    EXPECT_EQ(StoredJson(slot + "Player/Season1/Seria2"),
              R"({"Hair":{"Current":3},"Shoes":{"Current":0},"Types":{"Current":2}})");
    EXPECT_EQ(StoredJson(slot + "Images/Season1/Seria2"), R"({"lighthouse":1})");
    EXPECT_EQ(StoredJson(slot + "WardrobeActiveSave/1_2"), "true");
    EXPECT_EQ(StoredJson(slot + "CurrentSeason"), "1");
    EXPECT_EQ(StoredJson(slot + "CurrentSeria"), "2");
    EXPECT_EQ(StoredJson(slot + "CurrentScenarioLine"), "1");
    EXPECT_EQ(StoredJson(slot + "OpenSeria"), "false");
    // A mark that is off is stored as no node at all, not as 0.
    EXPECT_EQ(StoredJson(slot + "EndAdsWatch"), "absent");
    // The 10 set above and a reward of 2.
    EXPECT_EQ(StoredJson("Feather"), "12");
    EXPECT_EQ(story.CurrentScenarioLine, 1);
    EXPECT_FALSE(story.OpenSeria);
    EXPECT_FALSE(story.IsEndAdsWatch);
}

TEST_F(EndSeriaSave, TheLastEpisodeOfTheLastSeasonLeavesTheStoryInTheSeasonAfterIt) {
    Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
    // One season of two episodes, with the story standing in the last of them.
    story.CountSeasons = 1;
    story.CurrentSeria = 2;
    bool full = false;
    const Subscription progress =
        Events_Manager::Controller_Loading_Change.Subscribe([&](float value, bool) { full = value == 100; });
    Events_Manager::OnSaveEndSeria();
    ASSERT_TRUE(FramesUntil([&] { return full; }));
    EXPECT_EQ(story.CurrentSeason, 2);
    EXPECT_EQ(story.CurrentSeria, 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StoredJson("Historys/Maris/Main/MaxPath"), "\"2_1\"");
    // The copies go under the season that follows, even though it lies beyond CountSeasons.
    EXPECT_EQ(StoredJson(std::string(kSlot) + "Player/Season2/Seria1/Hair/Current"), "3");
    EXPECT_EQ(StoredJson(std::string(kSlot) + "CurrentSeason"), "2");
}

}  // namespace
}  // namespace velmora
