/*
 * Loads one episode's cast from a small bundle and a saved snapshot, then checks the resulting
 * characters, the conditions read from them and the events raised on the way. The inputs live in
 * static state: SetUp fills the bundle list, the local story data and the snapshot before it puts
 * a Data_Seria on the stage. Most tests then start the load through Events_Manager, and TearDown
 * clears the stage, the bundles and the snapshot for the next test.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "../story_fixture.h"
#include "content/load_resources.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/engine/stage.h"
#include "platform/media/bundle.h"
#include "platform/media/bundle_writer.h"
#include "platform/services/snapshot.h"
#include "platform/ui/image.h"
#include "story/engine/data_seria.h"
#include "story/engine/episode_facts.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Row order matters, as the tests use indexes: character 0 is the player, 1 is Ilya, and the
// player's layer 0 is hair and layer 1 accessory.
const std::pair<const char*, const char*> kTables[] = {
    {"Characters.csv", "320;20;Player;Вера\n300;0;Ilya;Незнакомец,Илья\n300;10;Marta;Марта\n"},
    {"PlayerLayers.csv", "hair;no;no;yes\naccessory;yes;no;yes\n"},
    {"NPCLayers.csv", "hair;no;no;no\n"},
    {"Types.csv", "1;Светлая\n2;Смуглая"},
    {"hair.csv", "0;hair_1;Волны\n40;hair_2;Хвост\n"},
    {"Images.csv", "0;1;Пирс\n"},
};

// The story name and slot "1" match the ID and CurrentSlot set in SetUp. A key holding 0 is not
// the same as a missing key: image "1" is recorded with 0, while hair_1 has no entry at all.
constexpr const char* kSnapshot = R"({"Historys": {"Maris": {
    "Main": {"ChoicesBuy": {"Season1": {"Seria2": {"4": "2-3"}}}},
    "SavesProgress": {"1": {
        "Player": {"NewName": "Аня", "Types": {"Current": 2}, "hair": {"Current": 2, "hair_2": 1}},
        "Characters": {"Ilya": {"CurrentName": 2}},
        "Relations": {"Ilya": {"romance": 3}},
        "Images": {"1": 0},
        "Choices": {"Season1": {"Seria1": {"5": "1", "6": "2"}}},
        "Questions": {"Season1": {"Seria1": {"7": "Anna"}}},
        "Phone": {"Ilya": {"Season_1": {"Seria_1": {"player": "12,5", "Ilya": "7"}}}}}}}}})";

class EpisodeData : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from writing one another's
        // file.
        const fs::path file = fs::temp_directory_path() / ("velmora-main-" + std::to_string(getpid()));
        media::BundleWriter writer(file);
        for (const auto& [name, text] : kTables)
            writer.Add({std::string("Assets/Resources/Maris/Main/") + name, name, media::AssetKind::kText}, text, true);
        // Finish returns something that is true on failure, hence ASSERT_FALSE.
        ASSERT_FALSE(writer.Finish("maris_main", 1));
        auto bundle = media::Bundle::OpenFile(file);
        ASSERT_TRUE(bundle) << bundle.ErrorMessage();
        // Removed as soon as the bundle is open, so a failure later on leaves no file in the
        // temporary folder.
        fs::remove(file);
        LoadResources::BundleResources = {*bundle};

        Data_Main::HistoriesLocalData.assign(1, {});
        Data_Main::HistoryLocalData& story = Data_Main::HistoriesLocalData[0];
        story.ID = "Maris";
        story.CurrentSlot = 1;
        story.CurrentSeason = 1;
        story.CurrentSeria = 2;
        story.CountSeries = {2};
        Data_Main::CurrentStorySelect = 1;
        Data_Main::DBSnapshot = std::make_shared<const services::Snapshot>(*services::Snapshot::Parse(kSnapshot));

        // Objects left from an earlier test would otherwise still be on the stage when this one
        // raises its events.
        engine::Stage::Get().Clear();
        // The stage owns the component; this pointer is valid only until the stage is cleared in
        // TearDown.
        data = &engine::Stage::Get().Create("Data_Seria").Add<Data_Seria>();
        progress = Events_Manager::Controller_Loading_Change.Subscribe(
            [this](float value, bool) { reports.push_back(static_cast<int>(value)); });
    }
    void TearDown() override {
        engine::Stage::Get().Clear();
        LoadResources::BundleResources.clear();
        Data_Main::DBSnapshot.reset();
    }

    Data_Seria* data = nullptr;
    std::vector<int> reports;
    Subscription progress;
};

TEST_F(EpisodeData, TheCastIsBuiltFromTheTablesAndTheSnapshot) {
    Events_Manager::OnLoadCharactersData(60);
    // The load starts at 60 and covers the remaining 40 in three equal steps: 73.3, 86.7 and 100,
    // which the fixture cuts to whole numbers.
    EXPECT_THAT(reports, testing::ElementsAre(60, 73, 86, 100));
    ASSERT_EQ(data->Characters.size(), 3u);
    const episode::Character& player = data->Characters[0];
    // The saved NewName takes the place of "Вера" from the table.
    EXPECT_EQ(player.names[0], "Аня");
    EXPECT_TRUE(player.isNewName);
    EXPECT_EQ(player.currentType, 2);
    EXPECT_EQ(player.layer[0].current, 2);
    EXPECT_EQ(player.layer[1].current, 0);  // may be left empty, and nothing is saved for it
    ASSERT_TRUE(player.layer[0].content);
    EXPECT_TRUE((*player.layer[0].content)[1].available);
    EXPECT_FALSE((*player.layer[0].content)[0].isBuying);
    ASSERT_TRUE(player.images);
    // The record of 0 makes the image count as isBuying yet not available, while hair_1, without a
    // record, has isBuying false.
    EXPECT_TRUE((*player.images)[0].isBuying);
    EXPECT_FALSE((*player.images)[0].available);
    EXPECT_THAT(player.typesNames, testing::ElementsAre("1;Светлая", "2;Смуглая"));
    EXPECT_EQ(data->Characters[1].currentName, 2);
    EXPECT_EQ(data->Characters[1].romance, 3);
    EXPECT_FALSE(data->Characters[1].layer[0].content);
    EXPECT_EQ(data->BuyningChoices.at("4"), "2-3");
    const auto* chat = data->PhoneHistory.GetPhoneHistory("Ilya");
    ASSERT_TRUE(chat);
    // The player's "12,5" and Ilya's "7" are merged into one chat ordered by id: 5, 7, 12.
    ASSERT_EQ(chat->lines.size(), 3u);
    EXPECT_EQ(chat->lines[0].id, 5);
    EXPECT_EQ(chat->lines[1].id, 7);
    EXPECT_EQ(chat->lines[2].id, 12);
}

TEST_F(EpisodeData, ConditionsReadThisVisitFirstThenTheSave) {
    Events_Manager::OnLoadCharactersData(60);
    // The save holds "1" for this choice, so choicelast_1_1_5_3 can hold only if this visit's
    // "1-3" is read first. Choice 6 and question 7 are not in this visit and come from the save.
    data->ChoiceSelected.push_back({"1_1_5", "1-3"});
    const EpisodeFacts facts(*data, "maris_1_2/Script.csv:9");
    EXPECT_TRUE(IsCheckCondition("choicelast_1_1_5_3&choice_1_1_6_2&question_1_1_7_null", facts));
    EXPECT_FALSE(IsCheckCondition("choice_1_1_8", facts));
    // A character that is not in the cast has a romance of 0, so the term can still be compared.
    EXPECT_TRUE(IsCheckCondition("romance_Ilya >= 3&romance_nobody = 0&hair_2&!hair_1&Type_2", facts));
    EXPECT_TRUE(IsCheckCondition("!image_1", facts));
}

TEST_F(EpisodeData, ARestartRaisesTheSaveOfEachItemOnceTheItemCanBeRead) {
    Data_Main::CurrentHistory().IsResetStory = true;
    std::vector<std::string> saved;
    const Subscription items =
        Events_Manager::SaveContentLayer.Subscribe([&](int c, std::string_view layer, std::string_view id, int status) {
            // The lookup runs inside the handler because the timing is under test: at the moment
            // of the event the layer's content must already be loaded and list the item. A failed
            // assertion leaves only the handler, not the test.
            const episode::Layer* found = data->Characters.at(static_cast<std::size_t>(c)).FindLayer(layer);
            ASSERT_TRUE(found && found->content);
            const bool listed = std::ranges::any_of(*found->content, [&](const auto& item) { return item.id == id; });
            EXPECT_TRUE(listed) << id;
            saved.push_back(std::string(id) + "=" + std::to_string(status));
        });
    const Subscription images = Events_Manager::SaveImage.Subscribe([&](int number, int status) {
        const auto& gallery = data->Characters.at(0).images;
        ASSERT_TRUE(gallery && number < static_cast<int>(gallery->size()));
        // The event carries an index counted from 0, so image "1" arrives as number 0 and is
        // recorded under its id.
        saved.push_back((*gallery)[static_cast<std::size_t>(number)].id + "=" + std::to_string(status));
    });
    Events_Manager::OnLoadCharactersData(80);
    // No episode kept a copy of its start: the item keeps what the record says and the image is taken back, and both
    // are marked.
    EXPECT_THAT(saved, testing::UnorderedElementsAre("hair_2=1", "1=0"));
    // The flag is cleared by the load itself, so the restart is not repeated on the next one.
    EXPECT_FALSE(Data_Main::CurrentHistory().IsResetStory);
}

TEST_F(EpisodeData, AMainBundleWithoutARequiredTableOpensTheDownloadFailureWindow) {
    // Replaces the complete bundle from SetUp with one that has only the characters table.
    LoadResources::BundleResources = {story_test::TestBundle("maris_main")
                                          .Text("Assets/Resources/Maris/Main/Characters.csv", "320;20;Player;Вера\n")
                                          .Finish()};
    engine::Object& window = engine::Stage::Get().Create("windowConnectionError");
    // Hidden first, so that finding it active afterwards proves that the failed load opened it.
    window.SetActive(false);
    auto& cover = engine::Stage::Get().Create("blackScreen").Add<ui::Image>();
    engine::Stage::Get().Create("Resources").Add<LoadResources>(window, cover, false);
    Events_Manager::OnLoadCharactersData(60);
    EXPECT_TRUE(window.IsActiveSelf());
    // Even though the characters table was readable, no partly built cast may remain.
    EXPECT_TRUE(data->Characters.empty());
    EXPECT_TRUE(reports.empty()) << "the bar does not go on";
}

TEST_F(EpisodeData, OnlyTheFirstFullBarOpensThePlayScene) {
    std::vector<int> scenes;
    // The list is declared before the subscription, so it outlives the handler that writes to it.
    const Subscription changes = Events_Manager::Scene_Change.Subscribe([&](int scene) { scenes.push_back(scene); });
    Events_Manager::OnSliderIsFull();
    // The second call must change nothing: the result is one change to scene 3, not two.
    Events_Manager::OnSliderIsFull();
    EXPECT_THAT(scenes, testing::ElementsAre(3));
}

}  // namespace
}  // namespace velmora
