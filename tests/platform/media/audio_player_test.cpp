/*
 * Checks clips and players without a sound device: the output runs silently and its clock moves
 * only through audio_output::Advance, so the tests need not wait for real time. A half-second Ogg
 * clip is made once with ffmpeg, then decoded afresh and given to a new player for each test. Log
 * lines are caught in the fixture, so a test can also check what was reported.
 */
#include <gmock/gmock.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/media/audio_clip.h"
#include "platform/media/audio_output.h"
#include "platform/media/audio_player.h"
#include "platform/system/log.h"

namespace velmora::media {
namespace {

namespace fs = std::filesystem;

constexpr double kClipSeconds = 0.5;

// Half a second of tone, made by ffmpeg once for all the tests; empty when ffmpeg cannot make it.
const std::string& ClipBytes() {
    static const std::string bytes = [] {
        // The process id keeps test processes that run at the same time from writing to the same
        // file.
        const fs::path file = fs::temp_directory_path() / fmt::format("velmora-audio-{}.ogg", ::getpid());
        const std::string command =
            fmt::format("ffmpeg -v error -y -f lavfi -i sine=frequency=440:duration={} -c:a libvorbis '{}' 2>/dev/null",
                        kClipSeconds, file.string());
        // A failure is remembered as well: the empty string stays for the whole run, and SetUp
        // then skips each test.
        if (std::system(command.c_str()) != 0) return std::string();
        std::ifstream input(file, std::ios::binary);
        std::string contents{std::istreambuf_iterator<char>(input), {}};
        fs::remove(file);
        return contents;
    }();
    return bytes;
}

class AudioPlayerTest : public testing::Test {
protected:
    // Before the fixture, whose player would open the device.
    static void SetUpTestSuite() { audio_output::RunSilent(); }

    AudioPlayerTest() {
        log::Redirect([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    // The log function captures `this`, so it must be taken away before the fixture is gone.
    ~AudioPlayerTest() override { log::Redirect(nullptr); }

    void SetUp() override {
        if (ClipBytes().empty()) GTEST_SKIP() << "ffmpeg with libvorbis is needed to make the test's Ogg clip";
        clip = AudioClip::Decode("12", ClipBytes());
        ASSERT_NE(clip, nullptr);
        player.SetClip(clip);
    }

    std::vector<std::string> lines;
    std::shared_ptr<const AudioClip> clip;
    AudioPlayer player;
};

TEST_F(AudioPlayerTest, AClipKnowsItsNameAndLength) {
    EXPECT_EQ(clip->Name(), "12");
    // The small tolerance allows for a coded length that differs slightly from the one asked for.
    EXPECT_NEAR(clip->Seconds(), kClipSeconds, 0.02);
    EXPECT_EQ(player.Clip(), clip);
    EXPECT_THAT(lines, testing::IsEmpty());
}

TEST_F(AudioPlayerTest, AClipThatDoesNotLoopEndsByTheGamesClock) {
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    audio_output::Advance(0.3);
    EXPECT_TRUE(player.IsPlaying());
    // 0.3 and 0.3 make 0.6, past the clip's 0.5. Below, the same two steps leave it playing,
    // because the second Play sets the position back to zero.
    audio_output::Advance(0.3);
    EXPECT_FALSE(player.IsPlaying());

    player.Play();
    audio_output::Advance(0.3);
    player.Play();
    audio_output::Advance(0.3);
    EXPECT_TRUE(player.IsPlaying()) << "playing again starts from the beginning";
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioPlayerTest, ALoopingClipPlaysUntilStoppedOrReplaced) {
    player.SetLooping(true);
    player.Play();
    // Ten clip lengths, long after a clip that does not loop would have ended.
    audio_output::Advance(10 * kClipSeconds);
    EXPECT_TRUE(player.IsPlaying());
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());

    player.Play();
    // It is the very same clip, and setting it still stops the sound.
    player.SetClip(clip);
    EXPECT_FALSE(player.IsPlaying()) << "a new clip stops the old one";
    player.SetClip(nullptr);
    player.Play();
    EXPECT_FALSE(player.IsPlaying()) << "no clip, no sound";
    EXPECT_EQ(player.Clip(), nullptr);
}

TEST_F(AudioPlayerTest, MuteAndVolumeAreKeptApart) {
    player.Play();
    player.SetVolume(0.4f);
    player.SetMuted(true);
    EXPECT_FLOAT_EQ(player.Volume(), 0.4f);
    // The set volume is kept while muted, and what is heard is worked out from both, so unmuting
    // brings back the latest volume, 0.7, and not the 0.4 from before.
    EXPECT_EQ(player.AudibleVolume(), 0);
    player.SetVolume(0.7f);
    EXPECT_EQ(player.AudibleVolume(), 0) << "a fade while muted stays inaudible";
    player.SetMuted(false);
    EXPECT_FLOAT_EQ(player.AudibleVolume(), 0.7f);
    EXPECT_TRUE(player.IsPlaying()) << "muting neither stops nor restarts";

    // Values outside 0 to 1 are brought to the nearer end.
    player.SetVolume(1.5f);
    EXPECT_EQ(player.Volume(), 1);
    player.SetVolume(-1);
    EXPECT_EQ(player.Volume(), 0);
}

TEST_F(AudioPlayerTest, BytesThatAreNotASoundAreLoggedOnceAndGiveNoClip) {
    // Nothing at all, a right signature with rubbish behind it, and a real clip cut off after 64
    // bytes.
    const std::string cases[] = {"", "OggS and then nothing that Vorbis would know", ClipBytes().substr(0, 64)};
    for (const auto& bytes : cases) {
        lines.clear();
        EXPECT_EQ(AudioClip::Decode("Sounds/7.ogg", bytes), nullptr) << bytes.size() << " bytes";
        EXPECT_EQ(AudioClip::Stream("Music/7.ogg", bytes), nullptr) << bytes.size() << " bytes";
        // One line for each failed call, naming the clip it was given.
        EXPECT_THAT(lines, testing::ElementsAre(testing::HasSubstr("Sounds/7.ogg"), testing::HasSubstr("Music/7.ogg")))
            << bytes.size() << " bytes";
    }
}

TEST_F(AudioPlayerTest, AStreamedClipHasItsLengthAndTheLastPlayerToPlayOneHoldsTheStream) {
    const auto streamed = AudioClip::Stream("3", ClipBytes());
    ASSERT_NE(streamed, nullptr);
    EXPECT_TRUE(streamed->IsStreamed());
    EXPECT_FALSE(clip->IsStreamed());
    EXPECT_NEAR(streamed->Seconds(), clip->Seconds(), 0.02);

    AudioPlayer other;
    player.SetClip(streamed);
    other.SetClip(streamed);
    player.Play();
    audio_output::Advance(0.3);
    EXPECT_TRUE(player.IsPlaying());
    other.Play();
    // Two players share one clip but not its stream: starting the second ends the first at once.
    EXPECT_FALSE(player.IsPlaying()) << "the stream went over to the other player";
    EXPECT_TRUE(other.IsPlaying());
    // The other player is now at 0.3 of 0.5. Had it gone on from the first player's place it would
    // be at 0.6 and over.
    audio_output::Advance(0.3);
    EXPECT_TRUE(other.IsPlaying()) << "from its own start";
    audio_output::Advance(0.3);
    EXPECT_FALSE(other.IsPlaying());

    AudioPlayer decoded;
    decoded.SetClip(clip);
    decoded.Play();
    player.Play();
    EXPECT_TRUE(decoded.IsPlaying()) << "a decoded clip plays beside the stream";
    // `player` took the stream back with its last Play, so a late Stop from the former holder must
    // not silence it.
    other.Stop();
    EXPECT_TRUE(player.IsPlaying()) << "stopping a player that lost the stream leaves it be";
}

}  // namespace
}  // namespace velmora::media
