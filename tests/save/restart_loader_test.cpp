/*
 * Loads an episode's characters from text bundles and a start-up snapshot for a story marked as
 * reset, then checks which item statuses are announced and what the player ends up wearing. Stage,
 * story, bundles and snapshot are put into global state first; Data_Seria is created next, a
 * listener joins SaveContentLayer, and the load event comes last.
 */
#include <gmock/gmock.h>

#include "../story/story_fixture.h"
#include "core/events_manager.h"
#include "platform/services/snapshot.h"
#include "story/engine/data_seria.h"

namespace velmora {
namespace {

using testing::UnorderedElementsAre;

// The end-of-episode save files the items of a layer drawn per body type under the type worn then; a restart reads
// them there.
TEST(RestartLoader, ItemsOfALayerDrawnPerBodyTypeComeBackFromTheirCopiesUnderTheType) {
    engine::Stage::Get().Clear();
    Data_Main::HistoryLocalData& story = story_test::SelectStory();
    story.CurrentSeria = 2;
    story.IsResetStory = true;
    LoadResources::BundleResources = {story_test::TestBundle("maris_main")
                                          .Text("Assets/Resources/Maris/Main/Characters.csv", "0;0;Player;Вера\n")
                                          .Text("Assets/Resources/Maris/Main/PlayerLayers.csv", "dress;yes;yes;yes\n")
                                          .Text("Assets/Resources/Maris/Main/NPCLayers.csv", "coat;no;no;no\n")
                                          .Text("Assets/Resources/Maris/Main/Types.csv", "1;Светлая\n2;Смуглая\n")
                                          .Text("Assets/Resources/Maris/Main/dress.csv", "0;d1;Лён\n50;d2;Шёлк\n")
                                          .Finish()};
    // Both bought while the abandoned run of episode 2 was played; the episode began with d2 alone, in body type 2.
    Data_Main::DBSnapshot = std::make_shared<const services::Snapshot>(*services::Snapshot::Parse(R"({"Historys": {
        "Maris": {"SavesProgress": {"1": {"Player": {
            "Types": {"Current": 1}, "dress": {"Current": 1, "d1": 1, "d2": 0},
            "Season1": {"Seria2": {"Types": {"Current": 2}, "dress": {"Current": 2, "2": {"d1": 0, "d2": 1}}}}}}}}}})"));
    Data_Seria& data = engine::Stage::Get().Create("Data_Seria").Add<Data_Seria>();
    std::vector<std::string> saved;
    // The listener is in place before the load is requested, and the statuses are read right after
    // it with no frame run in between, so they must be announced during that call.
    const Subscription items =
        Events_Manager::SaveContentLayer.Subscribe([&](int, std::string_view, std::string_view id, int status) {
            saved.push_back(std::string(id) + "=" + std::to_string(status));
        });
    Events_Manager::OnLoadCharactersData(80);
    // Each expected value differs from the live record, which has type 1, d1 at 1 and d2 at 0. The
    // copy under Season1/Seria2 has type 2, with d1 at 0 and d2 at 1 below its key "2".
    EXPECT_THAT(saved, UnorderedElementsAre("d1=0", "d2=1"));
    EXPECT_EQ(data.Characters.at(0).currentType, 2);
    EXPECT_EQ(data.Characters.at(0).layer.at(0).current, 2);
    engine::Stage::Get().Clear();
    LoadResources::BundleResources.clear();
    Data_Main::DBSnapshot.reset();
    Data_Main::HistoriesLocalData.clear();
    Data_Main::CurrentStorySelect = 0;
}

}  // namespace
}  // namespace velmora
