/*
 * Plays a generated one-second clip through the shared rewarded video player and checks which
 * notices it sends, and in what order. Nothing moves by itself: each test steps time, stage and
 * main-thread queue with RunSeconds, and real waiting is needed only while the clip is being
 * prepared. The fixture turns each signal into a word in `notices`, so that one list shows both
 * the order and the absence of unwanted notices. The player outlives a test, so SetUp gives it its
 * clip and settings anew and TearDown drops the subscriptions.
 */
#include "platform/ui/ads.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/input.h"
#include "platform/engine/stage.h"
#include "platform/engine/time.h"
#include "platform/system/main_thread.h"
#include "platform/ui/label.h"

namespace velmora::ads {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60;
constexpr float kClipSeconds = 1;

// A second of a test pattern stands for the game's clip; the layer plays whatever it is given.
class RewardedVideosTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id in the name keeps two test runs on one machine from writing the same
        // file.
        const fs::path file = fs::temp_directory_path() / fmt::format("velmora-ads-{}.mp4", getpid());
        const std::string command = fmt::format(
            "ffmpeg -v error -y -f lavfi -i testsrc=size=72x128:rate=20:duration={} -pix_fmt yuv420p -c:v libx264 "
            "'{}' 2>/dev/null",
            kClipSeconds, file.string());
        // When ffmpeg is missing or fails, the clip stays empty, and SetUp skips every test on
        // that sign.
        if (std::system(command.c_str()) == 0) {
            std::ifstream input(file, std::ios::binary);
            clip.assign(std::istreambuf_iterator<char>(input), {});
        }
        // The bytes are in memory by now; removing a file that was never made is no error.
        fs::remove(file);
    }

    void SetUp() override {
        if (clip.empty()) GTEST_SKIP() << "ffmpeg with libx264 is needed to make the test's video";
        engine::Stage::Get().Clear();
        RewardedVideos& videos = RewardedVideos::Default();
        videos.SetClip("test.mp4", clip);
        videos.SetAutoCache(true);
        // Captures `this`, so the subscriptions must be gone before the fixture is; TearDown
        // clears them.
        const auto note = [this](const char* what) { return [this, what] { notices.emplace_back(what); }; };
        subscriptions.push_back(videos.Loaded.Subscribe(note("loaded")));
        subscriptions.push_back(videos.FailedToShow.Subscribe(note("failed to show")));
        subscriptions.push_back(videos.Shown.Subscribe(note("shown")));
        subscriptions.push_back(videos.Finished.Subscribe(note("finished")));
        subscriptions.push_back(videos.Closed.Subscribe(
            [this](bool finished) { notices.emplace_back(finished ? "closed after the end" : "closed early"); }));
        // Comes last, so that the clip, the auto cache and the subscriptions are in place before
        // loading starts and no notice is missed.
        videos.Initialize("0123456789abcdef0123456789abcdef0123456789abcdef");
    }
    void TearDown() override {
        subscriptions.clear();
        engine::Stage::Get().Clear();
    }

    static void RunSeconds(float seconds) {
        // Counts whole frames, so a length that is no multiple of a frame is rounded up;
        // RunSeconds(kFrame) is exactly one step.
        for (float run = 0; run < seconds; run += kFrame) {
            engine::time::AdvanceFrame(kFrame, kFrame);
            engine::Stage::Get().Update();
            engine::Stage::Get().Settle();
            // Work posted from other threads is run here, after the stage, as nothing else in the
            // test empties that queue.
            main_thread::RunPosted();
        }
    }
    // Until the clip has been prepared and has started; the decoder runs on its own thread.
    void RunUntilShown() {
        // `shows` is the number of shows already seen, so the wait ends at the next "shown" and
        // not at an old one. It gives up after 2000 frames, and the test's own check of the
        // notices then fails.
        for (int frame = 0; frame < 2000 && std::count(notices.begin(), notices.end(), "shown") == shows; ++frame) {
            RunSeconds(kFrame);
            // Game time alone does not help the decoder's thread; this gives it a real millisecond
            // a frame.
            usleep(1000);
        }
        ++shows;
    }
    static void TapClose() {
        engine::Object* close = engine::Stage::Get().Find("buttonCloseVideo");
        ASSERT_TRUE(close);
        ASSERT_EQ(close->GetInChildren<ui::Label>()->Text(), "Закрыть");
        const engine::Vec2 centre = close->Transform().WorldRect().Center();
        // Makes sure the tap can land before it is sent, so that a covered button fails here and
        // not as a missing notice.
        ASSERT_TRUE(engine::input::WouldTap(centre));
        engine::input::PointerDown(centre);
        RunSeconds(kFrame);
        engine::input::PointerUp(centre);
        RunSeconds(kFrame);
    }

    static inline std::string clip;
    std::vector<std::string> notices;
    std::vector<Subscription> subscriptions;
    long shows = 0;
};

TEST_F(RewardedVideosTest, AVideoClosedEarlyIsNeverFinishedAndAnotherLoadsAfterIt) {
    RewardedVideos& videos = RewardedVideos::Default();
    EXPECT_FALSE(videos.CanShow("Placement1"));
    // The two extra frames leave room for rounding in the summed frame times.
    RunSeconds(RewardedVideos::kLoadSeconds + 2 * kFrame);
    ASSERT_TRUE(videos.CanShow("Placement1"));

    videos.Show("Placement1");
    EXPECT_FALSE(videos.CanShow("Placement1")) << "one video at a time";
    RunUntilShown();
    // Half a second into a clip of one second, so "finished" must not have been sent.
    RunSeconds(kClipSeconds / 2);
    TapClose();
    EXPECT_FALSE(videos.IsShowing());
    RunSeconds(RewardedVideos::kLoadSeconds + 2 * kFrame);
    EXPECT_THAT(notices, testing::ElementsAre("loaded", "shown", "closed early", "loaded"));

    videos.Show("Placement1");
    RunUntilShown();
    RunSeconds(kClipSeconds + 0.2f);
    EXPECT_TRUE(videos.IsShowing()) << "the last picture stays until the player closes it";
    TapClose();
    EXPECT_THAT(notices, testing::ElementsAre("loaded", "shown", "closed early", "loaded", "shown", "finished",
                                              "closed after the end"));
}

TEST_F(RewardedVideosTest, AShowWithNothingLoadedFails) {
    // No frame has run since Initialize, so there has been no time for a load.
    RewardedVideos::Default().Show("Placement1");
    EXPECT_THAT(notices, testing::ElementsAre("failed to show"));
    EXPECT_FALSE(RewardedVideos::Default().IsShowing());
}

}  // namespace
}  // namespace velmora::ads
