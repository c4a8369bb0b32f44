/*
 * Runs the start scene against a real preferences folder to check how stored settings are read,
 * written and kept over scene changes. The fixture gives each test an empty folder, points
 * Services() at it and registers two scenes. Nothing is loaded until a test calls LoadStartScene,
 * so stored values and listeners can be put in place first. RunFrame then moves the stage and the
 * animations on by hand.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "core/controller_scene.h"
#include "core/events_manager.h"
#include "core/game_parameters.h"
#include "core/game_services.h"
#include "platform/engine/stage.h"
#include "platform/engine/tween.h"
#include "platform/system/preferences.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

void RunFrame() {
    engine::Stage::Get().Update();
    engine::tween::UpdateAll(1.0f / 60);
    engine::Stage::Get().Settle();
}

class Settings : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder;
        // remove_all clears what an earlier run with the same id left.
        folder = fs::temp_directory_path() / ("velmora-settings-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        preferences.emplace(folder);
        // Services() keeps a plain pointer into the fixture, so TearDown resets it before
        // preferences is destroyed.
        Services().preferences = &*preferences;
        engine::Stage::Get().Clear();
        engine::Stage::Get().RegisterScene(0, [](engine::Scene& scene) {
            scene.Create("Events_Manager").Add<Events_Manager>();
            scene.Create("GameParameters").Add<GameParameters>();
            scene.Create("Controller_Scene").Add<Controller_Scene>();
        });
        engine::Stage::Get().RegisterScene(1, [](engine::Scene& scene) { scene.Create("Menu"); });
    }
    void TearDown() override {
        // The stage is emptied first, while Services() still points at live preferences.
        engine::Stage::Get().Clear();
        Services() = GameServices{};
        fs::remove_all(folder);
    }
    void LoadStartScene() {
        engine::Stage::Get().LoadScene(0);
        engine::Stage::Get().Settle();
        RunFrame();
    }

    fs::path folder;
    std::optional<Preferences> preferences;
};

TEST_F(Settings, AFreshInstallTurnsEverythingOnAndWritesItDown) {
    std::vector<bool> notified;
    const Subscription listener =
        Events_Manager::SendNotificationsEnabled.Subscribe([&](bool on) { notified.push_back(on); });
    LoadStartScene();
    EXPECT_TRUE(GameParameters::Music);
    EXPECT_TRUE(GameParameters::Sound);
    EXPECT_TRUE(GameParameters::Push);
    EXPECT_THAT(notified, testing::ElementsAre(true));
    // A second Preferences on the same folder shows what was written there, not what the first one
    // holds in memory.
    const Preferences reread(folder);
    for (const char* key : {"Music", "Sound", "Push"}) EXPECT_EQ(reread.GetInt(key), 1) << key;
}

TEST_F(Settings, AnyStoredValueButOneReadsAsOff) {
    preferences->SetInt("Music", 0);
    preferences->SetInt("Sound", 2);
    preferences->SetInt("Push", -1);
    LoadStartScene();
    EXPECT_FALSE(GameParameters::Music);
    EXPECT_FALSE(GameParameters::Sound);
    EXPECT_FALSE(GameParameters::Push);

    Events_Manager::OnSaveGameParameter("Music", 1);
    EXPECT_EQ(Preferences(folder).GetInt("Music"), 1);
}

TEST_F(Settings, ReloadingTheStartSceneKeepsOneOfEach) {
    LoadStartScene();
    GameParameters* parameters = GameParameters::Instance;
    Events_Manager* bus = Events_Manager::Instance;
    int notices = 0;
    const Subscription listener = Events_Manager::UpdateMusicState.Subscribe([&] { ++notices; });
    Controller_Scene* scenes = Controller_Scene::Instance;
    Events_Manager::OnScene_Change(0);
    RunFrame();
    RunFrame();
    // Loading scene 0 again builds another of each manager; the static pointers must still name
    // the first ones, and a single root object called GameParameters may remain.
    EXPECT_EQ(GameParameters::Instance, parameters);
    EXPECT_EQ(Events_Manager::Instance, bus);
    Events_Manager::OnUpdateMusicState();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Controller_Scene::Instance, scenes);
    int count = 0;
    engine::Stage::Get().ForEachRoot([&](engine::Object& root) { count += root.Name() == "GameParameters"; });
    EXPECT_EQ(count, 1);
}

TEST_F(Settings, LeavingASceneEndsItsAnimationsWithoutTheirCompletion) {
    LoadStartScene();
    float value = 0;
    bool completed = false;
    engine::tween::Float([&] { return value; }, [&](float v) { value = v; }, 1, 1).OnComplete([&] {
        completed = true;
    });
    RunFrame();
    Events_Manager::OnScene_Change(1);
    RunFrame();
    // Each frame is 1/60 s, so 120 of them last two seconds, enough for the one-second animation
    // to finish had it survived. A value below 0.5 shows that it stopped early and was not jumped
    // to its end.
    for (int i = 0; i < 120; ++i) RunFrame();
    EXPECT_FALSE(completed);
    EXPECT_LT(value, 0.5f);
    EXPECT_EQ(engine::Stage::Get().ActiveScene(), 1);
}

}  // namespace
}  // namespace velmora
