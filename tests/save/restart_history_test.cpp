/*
 * Checks the restart of an episode from the player's request to the hand-over to the episode data.
 * Seed stores a slot and takes the snapshot the restart works from; Restart raises the event, runs
 * frames until the hand-over arrives and lets the writes settle. The tests then compare the stored
 * JSON, the story in memory and the progress reports. The fixture keeps the hand-over value and
 * the reports, so each test sees the order of events as well as their result.
 */
#include <algorithm>
#include <optional>

#include "core/game_services.h"
#include "platform/system/preferences.h"
#include "save/restart_history.h"
#include "save_fixture.h"

namespace velmora {
namespace {

using save_test::SaveTest;
using testing::ElementsAre;

class RestartHistoryTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        // Returning from the base SetUp does not stop this one, so a skip or a fatal failure there
        // has to be checked by hand before its objects are used.
        if (IsSkipped() || HasFatalFailure()) return;
        Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
        story.StatsData = {{.Count = 9, .CountSeria = 3, .Id = "courage"}, {.Count = 2, .CountSeria = 2, .Id = "wit"}};
        story.IsResetStory = true;
        _preferences.emplace(DeviceFolder());
        // Services keeps a bare pointer into this fixture, which is why TearDown resets it first.
        Services().preferences = &*_preferences;
        engine::Stage::Get().Create("RestartHistory").Add<RestartHistory>();
        _handOver = Events_Manager::LoadCharactersData.Subscribe([this](int start) { _handedOverAt = start; });
        _progress = Events_Manager::Controller_Loading_Change.Subscribe(
            [this](float value, bool animated) { _reports.push_back(static_cast<int>(value) * (animated ? 1 : -1)); });
        // Gives the new component a frame before any test raises an event for it.
        Frame();
    }
    void TearDown() override {
        Services() = GameServices{};
        SaveTest::TearDown();
    }

    // Stores `json` as the story's slot node and takes the snapshot that the restart starts from.
    void Seed(const std::string& json) {
        std::string slot = kSlot;
        // kSlot ends with a slash for joining keys to it; the node itself is addressed without
        // one.
        slot.pop_back();
        const auto written = services::Database::Default().Root().Child(_user.uid + "/" + slot).SetRawJson(json);
        ASSERT_TRUE(Complete(written));
        ASSERT_TRUE(written.Succeeded());
        // Taken only after the write has succeeded, since the restart reads this snapshot to find
        // what to remove.
        Data_Main::DBSnapshot = std::make_shared<const services::Snapshot>(Stored(""));
    }
    bool Restart() {
        Events_Manager::OnResetGame();
        // The hand-over can come before the last writes are through, so both are waited for.
        return FramesUntil([this] { return _handedOverAt.has_value(); }) && Settle();
    }

    std::optional<Preferences> _preferences;
    std::optional<int> _handedOverAt;
    std::vector<int> _reports;  // negative: without animation
    Subscription _handOver;
    Subscription _progress;
};

// The seeded nodes lie on both sides of the replayed range, so the test shows what is kept as well
// as what goes. Phone spells its keys with an underscore, as in Season_2/Seria_3, and needs its
// own paths.
TEST_F(RestartHistoryTest, AnEpisodeRestartRemovesWhatTheReplayedEpisodesMadeAndPutsBackTheStatsFromTheirCopies) {
    Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
    story.CountSeasons = 3;
    story.CountSeries = {10, 8, 6};
    story.CurrentSeason = 2;
    story.CurrentSeria = 4;
    Seed(R"({
        "Choices": {"Season1": {"Seria9": {"a": "1"}},
                    "Season2": {"Seria3": {"a": "1"}, "Seria4": {"a": "2"}, "Seria8": {"a": "1"}},
                    "Season3": {"Seria2": {"a": "1"}, "Seria5": {"a": "1"}}},
        "Questions": {"Season2": {"Seria5": {"q": "Лена"}}},
        "Labels": {"Season3": {"Seria6": {"x": 1}}},
        "Images": {"pier": 1, "Season2": {"Seria4": {"pier": 1}, "Seria5": {"pier": 1}}},
        "Phone": {"cafe": {"Season_2": {"Seria_3": {"player": "4"}, "Seria_4": {"player": "5"}},
                           "Season_3": {"Seria_4": {"ilya": "2"}}}},
        "Stats": {"courage": {"Count": 9, "CountSeria": 3, "Season2": {"Seria4": 7}},
                  "wit": {"Count": 2, "CountSeria": 2}},
        "WardrobeActiveSave": {"2_4": true},
        "WardrobeActive": false,
        "CurrentScenarioLine": 33})");
    ASSERT_TRUE(Restart());

    const std::string slot = kSlot;
    // Season 3 from episode 4 and season 2 from episode 4 are replayed; the rest stays, and so does the gallery copy
    // of how the restart episode began.
    EXPECT_EQ(StoredJson(slot + "Choices"),
              R"({"Season1":{"Seria9":{"a":"1"}},"Season2":{"Seria3":{"a":"1"}},"Season3":{"Seria2":{"a":"1"}}})");
    // Its only entry was in season 2, episode 5; with that gone no empty parent remains.
    EXPECT_EQ(StoredJson(slot + "Questions"), "absent");
    EXPECT_EQ(StoredJson(slot + "Labels"), "absent");
    // The copy at episode 4 is how the replay begins and stays, while the one at episode 5 was
    // made by the episodes being replayed.
    EXPECT_EQ(StoredJson(slot + "Images"), R"({"Season2":{"Seria4":{"pier":1}},"pier":1})");
    EXPECT_EQ(StoredJson(slot + "Phone"), R"({"cafe":{"Season_2":{"Seria_3":{"player":"4"}}}})");
    // The copy for 2/4 holds 7, which replaces the count of 9; wit has no copy and falls back to
    // 0.
    EXPECT_EQ(StoredJson(slot + "Stats/courage"), R"({"Count":7,"CountSeria":0,"Season2":{"Seria4":7}})");
    EXPECT_EQ(StoredJson(slot + "Stats/wit"), R"({"Count":0,"CountSeria":0})");
    // Taken from WardrobeActiveSave/2_4, which overrides the false that was stored.
    EXPECT_EQ(StoredJson(slot + "WardrobeActive"), "true");
    EXPECT_EQ(StoredJson(slot + "CurrentScenarioLine"), "1");
    EXPECT_EQ(story.StatsData[0].Count, 7);
    EXPECT_EQ(story.StatsData[1].CountSeria, 0);
    EXPECT_TRUE(story.WardrobeActive);
    EXPECT_EQ(story.CurrentScenarioLine, 1);
    EXPECT_TRUE(story.IsResetStory) << "the episode data clears the mark";
    EXPECT_FALSE(Data_Main::DBSnapshot->HasChild(slot + "Questions")) << "the episode data reads the new snapshot";
    EXPECT_EQ(_preferences->GetInt("CurrentPlayHistory"), 1);

    // Season 3 episodes 6 to 4, season 2 episodes 8 to 4, the two stats, and the hand-over at once.
    EXPECT_THAT(_reports, ElementsAre(63, 65, 70, 62, 62, 63, 65, 70, 74, 78, -80));
    EXPECT_EQ(_handedOverAt, 80);
}

TEST_F(RestartHistoryTest, AFailedReadOfTheNewSnapshotIsTriedAgainAndTheFirstEpisodeStartsFromNothing) {
    Seed(R"({"Stats": {"courage": {"Count": 9, "Season1": {"Seria1": 4}}},
             "Images": {"Season1": {"Seria1": {"pier": 1}}}})");
    // Signed out, the read of the snapshot fails, which is the case under test.
    services::Authentication::Default().SignOut();
    Events_Manager::OnResetGame();
    ASSERT_TRUE(FramesUntil([this] {
        const auto lines = Lines();
        return std::ranges::any_of(lines,
                                   [](const std::string& line) { return line.find("trying again") != line.npos; });
    }));
    // A failed read must not hand over; the restart stays where it is until a read succeeds.
    EXPECT_FALSE(_handedOverAt);
    const auto signedIn = services::Authentication::Default().SignIn(_user.email, "secret-password");
    ASSERT_TRUE(Complete(signedIn));
    // OnResetGame is not raised again: the waiting restart goes on by itself once the user is
    // signed in.
    ASSERT_TRUE(FramesUntil([this] { return _handedOverAt.has_value(); }));
    ASSERT_TRUE(Settle());
    // The seeded copy for 1/1 holds 4, yet the first episode starts its stats at 0; the gallery
    // copy is kept all the same.
    EXPECT_EQ(StoredJson(std::string(kSlot) + "Stats/courage/Count"), "0");
    EXPECT_EQ(StoredJson(std::string(kSlot) + "Images/Season1/Seria1/pier"), "1");
    EXPECT_EQ(StoredJson(std::string(kSlot) + "WardrobeActive"), "false");
}

}  // namespace
}  // namespace velmora
