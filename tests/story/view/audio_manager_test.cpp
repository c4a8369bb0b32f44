/*
 * Drives the audio manager through game events and reads the clip, volume and mute state of its
 * music, loop and one-shot players. The fixture opens the start scene, which creates the manager,
 * and then the episode scene, whose lookup finds the numbered tracks in bundles built in memory. A
 * test sends a request and then advances game frames and the silent audio clock together, so fades
 * and clip ends keep the same time. Volumes are read well inside or just past a one-second fade,
 * so a frame more or less does not matter.
 */
#include <gmock/gmock.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../story_fixture.h"
#include "core/events_manager.h"
#include "core/game_parameters.h"
#include "core/game_services.h"
#include "platform/media/audio_output.h"
#include "platform/media/resources.h"
#include "platform/system/log.h"
#include "platform/system/main_thread.h"
#include "story/view/audio_manager.h"
#include "story/view/audio_tracks.h"
#include "story/view/bundle_operations.h"

namespace velmora {
namespace {

using story_test::TestBundle;

constexpr const char* kEpisode = "Assets/Resources/Maris/Season_1/Seria_1";
constexpr int kStart = 0, kMenu = 1, kLoading = 2, kEpisodeScene = 3;

// Silence as 8-bit mono PCM in a WAV container, which the mixer reads as it reads Ogg.
std::string Wav(double seconds) {
    // One byte a sample makes the sample count also the byte count. Wav(0.5) gives 4000 samples in
    // a file of 44 + 4000 bytes.
    constexpr std::uint32_t kRate = 8000;
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::string bytes;
    // WAV numbers are stored lowest byte first: put(8000, 4) writes 40 1f 00 00 in hex.
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    bytes += "RIFF";
    // The RIFF size leaves out the tag and the size field itself, so 36 of the 44 header bytes
    // count.
    put(36 + samples, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kRate, 4);
    put(kRate, 4);  // bytes a second
    put(1, 2);      // block size
    put(8, 2);      // bits a sample
    bytes += "data";
    put(samples, 4);
    // 8-bit PCM is unsigned, so silence is the midpoint 128 and not 0.
    bytes.append(samples, static_cast<char>(128));
    return bytes;
}

// The settings, services, bundle list and log target are shared by the whole process, so SetUp
// writes them again for every test and a test may change them freely.
class AudioManagerTest : public story_test::StoryTest {
protected:
    static void SetUpTestSuite() { media::audio_output::RunSilent(); }

    void SetUp() override {
        StoryTest::SetUp();
        log::Redirect([this](log::Level, std::string_view line) { logged.emplace_back(line); });
        GameParameters::Music = true;
        GameParameters::Sound = true;
        resources.emplace(TestBundle("resources")
                              .Data("Music/MainMenu.ogg", Wav(30), media::AssetKind::kAudio)
                              .Data("Story_1/Music/MusicForLoad.ogg", Wav(30), media::AssetKind::kAudio)
                              .Finish());
        Services().resources = &*resources;
        // The numbered tracks must lie in the episode's bundle, because the lookup passes over the
        // main bundle when an episode bundle stands beside it.
        LoadResources::BundleResources = {
            TestBundle("maris_main")
                .Data("Assets/Resources/Maris/Main/MusicWardrobe.ogg", Wav(30), media::AssetKind::kAudio)
                .Finish(),
            TestBundle("maris_1_1")
                .Data(kEpisode + std::string("/Music/7.ogg"), Wav(30), media::AssetKind::kAudio)
                .Data(kEpisode + std::string("/Music/8.ogg"), Wav(30), media::AssetKind::kAudio)
                .Data(kEpisode + std::string("/Sounds/5.ogg"), Wav(0.5), media::AssetKind::kAudio)
                .Data(kEpisode + std::string("/Sounds/3.ogg"), Wav(2), media::AssetKind::kAudio)
                .Finish(),
        };
        auto& stage = engine::Stage::Get();
        stage.RegisterScene(kStart, [](engine::Scene& scene) { scene.Create("AudioManager").Add<audio_manager>(); });
        stage.RegisterScene(kMenu, [](engine::Scene& scene) { scene.Create("Menu"); });
        stage.RegisterScene(kLoading, [](engine::Scene& scene) { scene.Create("Loading"); });
        stage.RegisterScene(kEpisodeScene,
                            [](engine::Scene& scene) { scene.Create("BundleOperations").Add<BundleOperations>(); });
        completions = Events_Manager::OperationComplete.Subscribe([this] { ++completed; });
        // The start scene has to come first: it creates the manager, which then lives on through
        // the scene changes.
        Open(kStart);
        Open(kEpisodeScene);
    }
    void TearDown() override {
        StoryTest::TearDown();
        // Services holds a plain pointer into the resources member, so it is reset here, before
        // that member is destroyed with the fixture.
        Services() = GameServices{};
        // The log callback captures the fixture and must not outlive it.
        log::Redirect(nullptr);
    }

    // The frame at the end is part of opening a scene: a new manager applies the mute settings on
    // its first frame.
    static void Open(int scene) {
        engine::Stage::Get().LoadScene(scene);
        engine::Stage::Get().Settle();
        story_test::RunFrames();
    }
    // Frames of game time, with the players' silent clock kept in step.
    static void Play(float seconds) {
        for (float passed = 0; passed < seconds; passed += story_test::kFrameSeconds) {
            story_test::RunFrames();
            media::audio_output::Advance(story_test::kFrameSeconds);
        }
    }

    static const media::AudioPlayer& Music() { return audio_manager::Instance->MusicPlayer(); }
    static const media::AudioPlayer& Loop() { return audio_manager::Instance->LoopPlayer(); }
    static const media::AudioPlayer& Sound() { return audio_manager::Instance->SoundPlayer(); }
    // A stopped player gives "", so one comparison checks both that something plays and what it
    // is. Clips from a bundle are named by their bare file name, such as "7", and clips from the
    // resources by their path, such as "Music/MainMenu".
    static std::string Track(const media::AudioPlayer& player) {
        return player.IsPlaying() && player.Clip() ? player.Clip()->Name() : "";
    }
    // Answered at once; a new track then decodes on the side and starts in the frame after it is ready.
    void Request(int track, std::string_view source = "Music") {
        const int before = completed;
        Events_Manager::OnSelectAudioSample(track, source);
        EXPECT_EQ(completed, before + 1) << "answered at once";
        // The order matters: wait for the decoding thread, run what it posted to the main thread,
        // then run the frame that starts the track. Without the wait, the start would depend on
        // the machine's speed and the volume checks would vary.
        main_thread::WaitForPendingWork(std::chrono::seconds(5));
        main_thread::RunPosted();
        story_test::RunFrames();
        media::audio_output::Advance(story_test::kFrameSeconds);
    }

    std::optional<media::Resources> resources;
    std::vector<std::string> logged;
    Subscription completions;
    int completed = 0;
};

TEST_F(AudioManagerTest, ATrackFadesInAndTheSameNumberKeepsItPlaying) {
    Request(7);
    EXPECT_EQ(Track(Music()), "7") << "nothing was playing, so the track starts at once";
    // The fade lasts a second: 0.5 s is inside it, and the 0.6 s below carry it past the end.
    Play(0.5f);
    EXPECT_GT(Music().Volume(), 0);
    EXPECT_LT(Music().Volume(), 1);
    Play(0.6f);
    EXPECT_EQ(Music().Volume(), 1);
    EXPECT_FALSE(Music().IsLooping());

    // The clip itself is compared rather than its name, since a track loaded again would also be
    // called "7".
    const auto clip = Music().Clip();
    Request(7);
    Play(0.2f);
    EXPECT_EQ(Music().Clip(), clip) << "not loaded again";
    EXPECT_EQ(Music().Volume(), 1) << "no fade";
}

TEST_F(AudioManagerTest, AChangeFadesTheOldTrackOutAndTheNewOneIn) {
    Request(7);
    Play(1.1f);
    // A change takes two seconds, one out and one in. The checks fall at about 0.5 s (old track,
    // falling), 1.1 s (new track, still quiet) and 2.1 s (full volume).
    Request(8);
    Play(0.5f);
    EXPECT_EQ(Track(Music()), "7");
    EXPECT_GT(Music().Volume(), 0);
    EXPECT_LT(Music().Volume(), 1);
    Play(0.6f);
    EXPECT_EQ(Track(Music()), "8");
    EXPECT_LT(Music().Volume(), 0.5f);
    Play(1.0f);
    EXPECT_EQ(Music().Volume(), 1);

    // A request while a change is still fading: the one asked for last plays.
    Request(7);
    // Track 8 is still fading out for 7 when both requests arrive. The 2.5 s leave room for a full
    // fade out and in after the last of them.
    Play(0.3f);
    Request(8);
    Request(7);
    Play(2.5f);
    EXPECT_EQ(Track(Music()), "7");
    EXPECT_EQ(Music().Volume(), 1);
}

TEST_F(AudioManagerTest, NoTrackFadesTheMusicOutOverASecondAndStopsIt) {
    Request(7);
    Play(1.1f);
    Request(kNoTrack);
    Play(0.5f);
    EXPECT_EQ(Track(Music()), "7");
    Play(0.6f);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(Music().Volume(), 0);

    Request(kNoTrack);
    Play(0.1f);
    EXPECT_FALSE(Music().IsPlaying()) << "nothing to stop";
    Request(8);
    // With nothing left to fade out, the new track needs just the one second of fading in.
    Play(1.1f);
    EXPECT_EQ(Track(Music()), "8");
    EXPECT_EQ(Music().Volume(), 1) << "the next change raises the volume again";
}

TEST_F(AudioManagerTest, AMissingTrackOrSoundLeavesSilence) {
    Request(99);
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("/Music/99.ogg")));
    Play(1.1f);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(Music().Volume(), 0);

    Events_Manager::OnSelectSoundStandart(98);
    EXPECT_FALSE(Sound().IsPlaying());
    // Both requests are answered although neither file exists, so a story waiting for the answer
    // can go on.
    EXPECT_EQ(completed, 2);
}

TEST_F(AudioManagerTest, TheLoopComesFromTheSoundsFolderAndLoops) {
    Request(5, "Sounds");
    Play(3);
    EXPECT_EQ(Track(Loop()), "5") << "past the clip's half second";
    EXPECT_EQ(Loop().Volume(), 1);
    // The source name picks the player: a "Sounds" request goes to the loop and leaves the music
    // alone.
    EXPECT_FALSE(Music().IsPlaying());
    Request(kNoTrack, "Sounds");
    Play(1.1f);
    EXPECT_FALSE(Loop().IsPlaying());
}

TEST_F(AudioManagerTest, AOneShotSoundPlaysAtOnceAndNoSoundStopsIt) {
    Events_Manager::OnSelectSoundStandart(3);
    EXPECT_EQ(Track(Sound()), "3");
    EXPECT_EQ(completed, 1);
    Play(1);
    Events_Manager::OnSelectSoundStandart(3);
    // By now 2.5 s have passed since the first request, more than the 2 s clip. It still plays
    // because the second request took it back to its start, 1.5 s ago.
    Play(1.5f);
    EXPECT_EQ(Track(Sound()), "3") << "started again from the beginning";
    Events_Manager::OnSelectSoundStandart(kNoTrack);
    EXPECT_FALSE(Sound().IsPlaying());
    EXPECT_EQ(completed, 3);
}

TEST_F(AudioManagerTest, MutingFollowsTheSettingsWithoutStoppingAnything) {
    Request(7);
    Request(5, "Sounds");
    Events_Manager::OnSelectSoundStandart(3);
    // The setting is changed before the event is raised, so the manager finds the new value when
    // it handles the event.
    GameParameters::Music = false;
    Events_Manager::OnUpdateMusicState();
    EXPECT_TRUE(Music().IsMuted());
    // The loop obeys the sound setting and not the music setting, although it is requested with
    // the same event as the music.
    EXPECT_FALSE(Loop().IsMuted());
    Request(8);
    Play(2.1f);
    EXPECT_EQ(Track(Music()), "8") << "tracks change while muted";
    // Muting leaves the fade running underneath: the volume climbs while nothing is heard, so
    // unmuting below gives full loudness at once, with no further fade.
    EXPECT_EQ(Music().AudibleVolume(), 0);
    GameParameters::Music = true;
    Events_Manager::OnUpdateMusicState();
    EXPECT_EQ(Music().AudibleVolume(), 1);

    GameParameters::Sound = false;
    Events_Manager::OnUpdateSoundState();
    EXPECT_TRUE(Sound().IsMuted());
    EXPECT_TRUE(Loop().IsMuted());
    EXPECT_FALSE(Music().IsMuted());
    EXPECT_EQ(Track(Loop()), "5");
}

TEST_F(AudioManagerTest, TheSettingsAreAppliedOnTheFirstFrame) {
    // SetUp has already started a manager with both settings on. Clearing the stage lets a new one
    // start under the changed settings, without any update event.
    engine::Stage::Get().Clear();
    GameParameters::Music = false;
    GameParameters::Sound = true;
    Open(kStart);
    EXPECT_TRUE(Music().IsMuted());
    EXPECT_FALSE(Sound().IsMuted());
}

TEST_F(AudioManagerTest, TheMenuRestartsItsMusicAndTheLoadingSceneSetsTheStorysMusic) {
    Request(5, "Sounds");
    Events_Manager::OnSelectSoundStandart(3);
    Open(kMenu);
    EXPECT_EQ(Track(Music()), "Music/MainMenu");
    EXPECT_FALSE(Loop().IsPlaying());
    EXPECT_FALSE(Sound().IsPlaying());
    // These 5 s tell a restart from a continuation. Had the music simply gone on, the 26 s below
    // would bring it to 31 s, past the end of the clip.
    Play(5);
    Open(kStart);
    Open(kMenu);
    EXPECT_EQ(Track(Music()), "Music/MainMenu");
    Play(26);
    EXPECT_TRUE(Music().IsPlaying()) << "from the beginning of its 30 s";

    Open(kLoading);
    EXPECT_EQ(Track(Music()), "Story_1/Music/MusicForLoad");
    EXPECT_EQ(engine::Stage::Get().Find("AudioManager")->Get<audio_manager>(), audio_manager::Instance)
        << "one audio player across the scenes";
}

TEST_F(AudioManagerTest, TheLoadingAndWardrobeMusicRestartWhenAskedAgain) {
    Request(kWardrobeMusicTrack);
    Play(1.1f);
    EXPECT_EQ(Track(Music()), "MusicWardrobe");
    // Unlike a numbered track, which plays on when asked for again, this one fades out and begins
    // anew.
    Request(kWardrobeMusicTrack);
    Play(0.5f);
    EXPECT_LT(Music().Volume(), 1) << "fading for a restart";
    // This request arrives in the middle of the restart's fade, and the last request wins here
    // too.
    Request(kLoadingMusicTrack);
    Play(2.1f);
    EXPECT_EQ(Track(Music()), "Story_1/Music/MusicForLoad");
    EXPECT_EQ(Music().Volume(), 1);
}

}  // namespace
}  // namespace velmora
