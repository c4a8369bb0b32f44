// The save writer against a real server: a signed-in player, a selected story, an episode's data with a small cast,
// and frames that send each frame's writes as the frame loop does.
#pragma once

#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "../platform/services/server_fixture.h"
#include "../story/story_fixture.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/engine/stage.h"
#include "platform/engine/time.h"
#include "save/save_data.h"
#include "story/engine/data_seria.h"

namespace velmora::save_test {

// Character 0, the player, wears item 3 of "Hair" and nothing of "Shoes"; character 1 is Ilya.
inline void FillCast(Data_Seria& data) {
    episode::Character player;
    player.id = "player";
    player.names = {"Вера"};
    player.currentName = 2;
    player.currentType = 2;
    player.layer = {
        {.name = "Hair",
         .current = 3,
         .content = std::vector<episode::Content>{{.id = "h1"}, {.id = "h2"}, {.id = "h3"}}},
        {.name = "Shoes", .current = 0, .content = std::vector<episode::Content>{{.id = "s1"}}},
    };
    player.images = std::vector<episode::Content>{{.id = "pier"}, {.id = "lighthouse"}};
    episode::Character ilya;
    ilya.id = "ilya";
    ilya.names = {"Илья"};
    ilya.friend_ = 4;
    ilya.romance = 7;
    ilya.layer = {{.name = "Coat", .current = 2}};
    data.Characters = {player, ilya};
    data.ChoiceSelected = {{"1_1_boat", "2"}, {"1_1_gift", "1-3"}};
    data.BuyningChoices = {{"gift", "3"}};
    data.QuestionSelected = {{"1_1_name", "Лена"}};
    data.PhoneHistory.AddPhoneLine("cafe", "player", 12, true, 1, 1);
    data.PhoneHistory.AddPhoneLine("cafe", "player", 15, true, 1, 1);
    data.PhoneHistory.AddPhoneLine("cafe", "ilya", 14, false, 1, 1);
}

class SaveTest : public testing_support::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Stage::Get().Clear();
        Data_Main::HistoryLocalData& story = story_test::SelectStory();
        story.StatsData = {{.Count = 5, .CountSeria = 2, .Name = "Смелость", .Id = "courage"}};
        // The counters' first assignments are silent; these take them, before anyone listens.
        Data_Main::Currency_Count = 5;
        Data_Main::AdsForWatch = 2;
        _user = SignUp();
        Data_Main::UID = _user.uid;
        _writer = &engine::Stage::Get().Create("SaveData").Add<SaveData>();
        Events_Manager::OnBackendInitCompleted();
        _episode = &engine::Stage::Get().Create("Data_Seria").Add<Data_Seria>();
        FillCast(*_episode);
        engine::Stage::Get().ActiveSceneChanged(2);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            EXPECT_TRUE(Settle());
        }
        engine::Stage::Get().Clear();
        Data_Main::UID.clear();
        Data_Main::DBSnapshot.reset();
        Data_Main::HistoriesLocalData.clear();
        Data_Main::CurrentStorySelect = 0;
        Data_Main::IsGetTimeRepeat = false;
        Data_Main::CurrentTime = 0;
        Data_Main::ClockTime = 0;
        Data_Main::AdsTime = 0;
        ServerTest::TearDown();
    }

    // One frame of the game, `seconds` long, whose writes leave when it ends.
    static void Frame(float seconds = story_test::kFrameSeconds) {
        engine::time::AdvanceFrame(seconds, seconds);
        engine::Stage::Get().Update();
        engine::Stage::Get().Settle();
        services::Database::Default().EndFrame();
        main_thread::RunPosted();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Frames until `done`; false when it does not hold within the limit.
    template <class Done>
    static bool FramesUntil(Done done, float seconds = story_test::kFrameSeconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame(seconds);
        }
        return true;
    }
    // Frames until every save routine has ended and every write has been answered.
    bool Settle() {
        return FramesUntil([this] {
            return (!SaveData::Instance || SaveData::Instance->CountSaveProcessing() == 0) &&
                   !services::Database::Default().HasPendingWrites();
        });
    }

    // What the server holds below the player's node, read directly.
    services::Snapshot Stored(const std::string& path, const std::string& uid = {}) {
        const std::string node = uid.empty() ? _user.uid : uid;
        const auto read =
            services::Database::Default().Root().Child(path.empty() ? node : node + "/" + path).GetValue();
        EXPECT_TRUE(Complete(read));
        return read.Succeeded() ? read.Result() : services::Snapshot();
    }
    // The JSON text stored there, or "absent".
    std::string StoredJson(const std::string& path) {
        const services::Snapshot value = Stored(path);
        return value.Exists() ? value.RawJson() : "absent";
    }

    static constexpr const char* kSlot = "Historys/Maris/SavesProgress/1/";

    services::AuthUser _user;
    SaveData* _writer = nullptr;
    Data_Seria* _episode = nullptr;
};

}  // namespace velmora::save_test
