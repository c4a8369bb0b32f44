/*
 * Plays a one-second video, made once for the suite by ffmpeg, through VideoPlayer and checks its
 * size, pictures, timing and notices. The player works in the background and reports through the
 * main thread, so the tests either poll with RunUntil, which runs posted work, or wait for pending
 * work and run it themselves. Game time moves only through Advance, which lets a test step picture
 * by picture whatever the decoder's speed. Where ffmpeg or its encoder is missing, the tests are
 * skipped.
 */
#include "platform/media/video_player.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/system/main_thread.h"

namespace velmora::media {
namespace {

namespace fs = std::filesystem;
using std::chrono_literals::operator""ms;

// Ten pictures of a moving test pattern at 10 a second, so one loop takes a second.
constexpr int kWidth = 64;
// Width and height must stay even: libx264 refuses odd sizes with yuv420p, and the suite would
// then be skipped rather than fail.
constexpr int kHeight = 48;
constexpr double kPictureSeconds = 0.1;
constexpr int kPicturesPerLoop = 10;

class VideoPlayerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "velmora-video-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        const std::string command = fmt::format(
            "ffmpeg -v error -y -f lavfi -i testsrc=size={}x{}:rate={}:duration=1 -pix_fmt yuv420p -c:v libx264 "
            "'{}' 2>/dev/null",
            kWidth, kHeight, kPicturesPerLoop, File().string());
        // On failure `bytes` stays empty, which is what SetUp looks at to skip. The command's
        // error output is discarded, so the skip message is the only sign.
        if (std::system(command.c_str()) != 0) return;
        std::ifstream input(File(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(input), {});
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    void SetUp() override {
        if (bytes.empty()) GTEST_SKIP() << "ffmpeg with libx264 is needed to make the test's video";
    }

    static fs::path File() { return folder / "background.mp4"; }

    // Runs the gaps between frames until `done`, as the game would; fails after a few seconds.
    static void RunUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            // A fatal assertion returns from this function only. The calling test goes on, so its
            // own checks must cope with `done` not having been reached.
            ASSERT_LT(std::chrono::steady_clock::now(), limit) << "waited too long";
            main_thread::RunPosted();
            std::this_thread::sleep_for(1ms);
        }
    }

    // One frame of the game's time, and the picture that it brings; the decoder gets the time it needs.
    static std::vector<std::uint8_t> Step(VideoPlayer& player, double seconds) {
        // Time moves by `seconds` just once. The retries below advance by 0, which gives the
        // decoder further chances to deliver without moving the clock past the wanted picture. On
        // a timeout the result is an empty vector.
        player.Advance(seconds);
        const VideoFrame* frame = nullptr;
        RunUntil([&] {
            frame = player.TakeNewFrame();
            if (!frame) player.Advance(0);
            return frame != nullptr;
        });
        return frame ? frame->pixels : std::vector<std::uint8_t>();
    }

    static inline fs::path folder;
    static inline std::string bytes;
};

// Records the notices of one player. The callbacks hold `this`, so an object must stay where it
// was built. The subscriptions are declared after the lists so that they are destroyed first and
// no callback can reach a list that is gone.
struct Notices {
    explicit Notices(VideoPlayer& player)
        : prepared(player.OnPrepared().Subscribe([this](int width, int height) { sizes.emplace_back(width, height); })),
          failed(player.OnError().Subscribe([this](std::string_view message) { errors.emplace_back(message); })) {}

    std::vector<std::pair<int, int>> sizes;
    std::vector<std::string> errors;
    Subscription prepared;
    Subscription failed;
};

TEST_F(VideoPlayerTest, PreparingFromMemoryOrAFileGivesTheVideosSize) {
    for (const bool fromFile : {false, true}) {
        VideoPlayer player;
        const Notices notices(player);
        fromFile ? player.SetFile(File()) : player.SetSource("background.mp4", bytes);
        player.Prepare();
        // Stopping on an error as well lets a failed preparation show up in the checks below at
        // once, not as a timeout.
        RunUntil([&] { return player.IsPrepared() || !notices.errors.empty(); });
        EXPECT_THAT(notices.sizes, testing::ElementsAre(std::pair(kWidth, kHeight))) << fromFile;
        EXPECT_THAT(notices.errors, testing::IsEmpty());
        EXPECT_EQ(player.Width(), kWidth);
        EXPECT_EQ(player.Height(), kHeight);

        player.Advance(0);
        const VideoFrame* first = player.TakeNewFrame();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->width, kWidth);
        EXPECT_EQ(first->height, kHeight);
        // Rows may be padded, so the stride can exceed 64 * 4 = 256 bytes, and the pixel buffer
        // counts the padding too.
        EXPECT_GE(first->stride, kWidth * 4);
        EXPECT_EQ(first->pixels.size(), std::size_t(first->stride) * kHeight);
        EXPECT_EQ(player.TakeNewFrame(), nullptr) << "nothing new while the time stands still";
    }
}

TEST_F(VideoPlayerTest, ALoopingVideoComesBackToItsFirstPicture) {
    VideoPlayer player;
    player.SetSource("background.mp4", bytes);
    player.SetLooping(true);
    player.Play();
    RunUntil([&] { return player.IsPrepared(); });

    std::vector<std::vector<std::uint8_t>> pictures{Step(player, 0)};
    // Twenty-five steps of 0.1 s after the first picture reach 2.5 s, the middle of the third
    // loop.
    for (int step = 1; step <= 2 * kPicturesPerLoop + 5; ++step) pictures.push_back(Step(player, kPictureSeconds));
    EXPECT_TRUE(player.IsPlaying());
    // Time() runs on across loops and doesn't wrap to 0.5; the tolerance covers the rounding of
    // adding 0.1 many times.
    EXPECT_NEAR(player.Time(), 2.5, 1e-9);

    EXPECT_NE(pictures[0], pictures[5]) << "the pattern moves";
    // Index 10 is at 1.0 s, the first picture of the second loop; index 25 is at 2.5 s and matches
    // index 5 at 0.5 s.
    EXPECT_EQ(pictures[0], pictures[kPicturesPerLoop]);
    EXPECT_EQ(pictures[5], pictures[2 * kPicturesPerLoop + 5]);
}

TEST_F(VideoPlayerTest, AVideoThatDoesNotLoopStopsAtItsEndAndPlaysAgainFromTheStart) {
    VideoPlayer player;
    player.SetSource("background.mp4", bytes);
    player.Play();
    RunUntil([&] { return player.IsPrepared(); });
    const auto first = Step(player, 0);
    // Nine steps show pictures 1 to 9 and end at 0.9 s, so the video must still be playing.
    for (int step = 1; step < kPicturesPerLoop; ++step) Step(player, kPictureSeconds);
    EXPECT_TRUE(player.IsPlaying());
    // This step reaches 1.0 s, the end. The player may notice it only after the decoder reports
    // that no picture follows, hence the polling with Advance(0).
    player.Advance(kPictureSeconds);
    RunUntil([&] {
        player.Advance(0);
        return !player.IsPlaying();
    });

    player.Play();
    EXPECT_EQ(player.Time(), 0);
    EXPECT_EQ(Step(player, 0), first);
    player.Pause();
    player.Advance(1);
    EXPECT_EQ(player.Time(), 0) << "a paused video keeps its place";
}

TEST_F(VideoPlayerTest, AVideoThatCannotPlayGivesOneErrorNotice) {
    // ffmpeg puts an MP4's index at the end by default, so the first half of the file lacks it and
    // can't be opened.
    const std::pair<std::string, std::string> cases[] = {
        {"garbage.mp4", "this is not a video at all"},
        {"truncated.mp4", bytes.substr(0, bytes.size() / 2)},
        {"empty.mp4", ""},
    };
    for (const auto& [name, contents] : cases) {
        VideoPlayer player;
        const Notices notices(player);
        player.SetSource(name, contents);
        player.Prepare();
        // Waiting for the work to end before running it once means that a second notice, if there
        // were one, would be caught too.
        ASSERT_TRUE(main_thread::WaitForPendingWork(std::chrono::seconds(10)));
        main_thread::RunPosted();
        EXPECT_THAT(notices.errors, testing::ElementsAre(testing::HasSubstr(name)));
        EXPECT_THAT(notices.sizes, testing::IsEmpty()) << name;
        EXPECT_FALSE(player.IsPrepared());
    }

    VideoPlayer player;
    const Notices notices(player);
    player.SetFile(folder / "missing.mp4");
    // There is no Prepare() here: Play() has to start the preparation itself and report its
    // failure.
    player.Play();
    RunUntil([&] { return !notices.errors.empty(); });
    EXPECT_THAT(notices.errors, testing::ElementsAre(testing::HasSubstr("missing.mp4")));
}

TEST_F(VideoPlayerTest, ADestroyedPlayerGetsNoMoreNotices) {
    std::vector<std::string> heard;
    // The subscriptions outlive their players on purpose: silence must come from the player's end,
    // not from a subscription that was dropped.
    std::vector<Subscription> subscriptions;
    for (int round = 0; round < 20; ++round) {
        auto player = std::make_unique<VideoPlayer>();
        subscriptions.push_back(player->OnPrepared().Subscribe([&](int, int) { heard.emplace_back("prepared"); }));
        subscriptions.push_back(player->OnError().Subscribe([&](std::string_view m) { heard.emplace_back(m); }));
        player->SetSource("background.mp4", bytes);
        player->Prepare();
        // Half the rounds let the notice be posted first, so that it waits for a player that is gone.
        if (round % 2) {
            ASSERT_TRUE(main_thread::WaitForPendingWork(std::chrono::seconds(10)));
        }
        player.reset();
    }
    ASSERT_TRUE(main_thread::WaitForPendingWork(std::chrono::seconds(10)));
    main_thread::RunPosted();
    EXPECT_THAT(heard, testing::IsEmpty());
}

TEST_F(VideoPlayerTest, AnotherVideoDropsTheNoticesOfTheLastOne) {
    VideoPlayer player;
    const Notices notices(player);
    player.SetSource("first.mp4", "not a video");
    player.Prepare();
    // The first video's error is now posted but not yet run, so SetSource must make a waiting
    // notice void.
    ASSERT_TRUE(main_thread::WaitForPendingWork(std::chrono::seconds(10)));
    player.SetSource("second.mp4", bytes);
    player.Prepare();
    RunUntil([&] { return player.IsPrepared(); });
    EXPECT_THAT(notices.errors, testing::IsEmpty());
    EXPECT_THAT(notices.sizes, testing::SizeIs(1));
}

}  // namespace
}  // namespace velmora::media
