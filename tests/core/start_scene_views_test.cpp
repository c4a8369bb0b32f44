/*
 * Runs the start scene's views in an offscreen window and checks what they show and what they log.
 * The window is opened once for the suite, while the stage and the captured log lines start empty
 * for each test. Frames moves time on by hand, and the tests compare the label, the picture and
 * the lines afterwards.
 */
#include <gmock/gmock.h>

#include "core/controller_loading1.h"
#include "core/events_manager.h"
#include "core/start_scene_background.h"
#include "platform/engine/stage.h"
#include "platform/engine/tween.h"
#include "platform/engine/window.h"
#include "platform/system/log.h"
#include "platform/system/main_thread.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"

namespace velmora {
namespace {

class StartSceneViews : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(engine::window::Open({.offscreen = true, .width = 270, .height = 480}));
    }
    static void TearDownTestSuite() { engine::window::Close(); }
    void SetUp() override {
        engine::Stage::Get().Clear();
        log::Redirect([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        // The log handler refers to this fixture, so it is removed before the fixture ends; lines
        // logged while the stage is cleared no longer reach it.
        log::Redirect(nullptr);
        engine::Stage::Get().Clear();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Gives work queued for the main thread time to arrive, so that a result from another
            // thread can show within a few frames; over 30 frames the limits add up to 1.5
            // seconds.
            main_thread::WaitForPendingWork(std::chrono::milliseconds(50));
            engine::window::Frame(1.0f / 60, false, false);
        }
    }

    std::vector<std::string> lines;
};

TEST_F(StartSceneViews, TheLabelShowsTheLastReportAsAWholePercentage) {
    engine::Object& object = engine::Stage::Get().Create("textPercent");
    auto& label = object.Add<ui::Label>();
    object.Add<Controller_Loading1>(label);
    Events_Manager::OnController_Loading_Change(26, false);
    Events_Manager::OnController_Loading_Change(42, true);
    Events_Manager::OnController_Loading_Change(58.4f, false);
    // Of the reports 26, 42 and 58.4 the last wins, and its fraction is not shown.
    EXPECT_EQ(label.Text(), "58%");
}

TEST_F(StartSceneViews, AVideoThatCannotPlayLeavesTheStillPictureAndOneLogLine) {
    const std::vector<std::uint8_t> blue(4 * 4 * 4, 200);
    std::shared_ptr<engine::Texture> still = engine::Texture::FromPixels(4, 4, blue, 16);
    ASSERT_TRUE(still);
    engine::Object& object = engine::Stage::Get().Create("Background");
    auto& rawImage = object.Add<ui::RawImage>();
    object.Add<StartSceneBackground>(rawImage, still, "not a video at all");
    Frames(30);
    EXPECT_EQ(rawImage.Texture(), still);
    // Other log lines are allowed, but the failure must be reported once, not once per frame.
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.starts_with("Video error: "); }), 1);
}

TEST_F(StartSceneViews, LeavingWhileTheVideoPreparesEndsThePlayerQuietly) {
    engine::Object& object = engine::Stage::Get().Create("Background");
    auto& rawImage = object.Add<ui::RawImage>();
    object.Add<StartSceneBackground>(rawImage, nullptr, "not a video at all");
    // A single frame without the wait in Frames, so that the object goes before the failure is
    // likely to arrive. The 30 frames afterwards give a late failure time to show up, and it must
    // log nothing.
    engine::window::Frame(1.0f / 60, false, false);
    object.Destroy();
    engine::Stage::Get().Settle();
    Frames(30);
    EXPECT_THAT(lines, testing::IsEmpty());
}

}  // namespace
}  // namespace velmora
