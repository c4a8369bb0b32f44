#include "story/view/audio_manager.h"

#include "core/controller_scene.h"
#include "core/events_manager.h"
#include "core/game_parameters.h"
#include "core/keep_one.h"
#include "platform/engine/stage.h"
#include "story/view/audio_tracks.h"

namespace velmora {
namespace {

constexpr std::string_view kMusicSource = "Music";
constexpr std::string_view kMainMenuMusic = "Music/MainMenu";

}  // namespace

audio_manager::audio_manager() {
    _soundLoop.player.SetLooping(true);
}

void audio_manager::OnCreate() {
    if (!KeepOne(*this, Instance)) return;
    Subscribe(engine::Stage::Get().ActiveSceneChanged, &audio_manager::SceneChange);
}

void audio_manager::OnDestroyed() {
    ReleaseOne(*this, Instance);
}

void audio_manager::OnFirstFrame() {
    Subscribe(Events_Manager::UpdateMusicState, &audio_manager::MusicState);
    Subscribe(Events_Manager::UpdateSoundState, &audio_manager::SoundState);
    Subscribe(Events_Manager::SelectAudioSample, &audio_manager::SelectAudioSample);
    Subscribe(Events_Manager::SelectSoundStandart, &audio_manager::SelectSoundStandart);
    MusicState();
    SoundState();
}

void audio_manager::MusicState() {
    _music.player.SetMuted(!GameParameters::Music);
}

void audio_manager::SoundState() {
    _sound.SetMuted(!GameParameters::Sound);
    _soundLoop.player.SetMuted(_sound.IsMuted());
}

// The scene's own music replaces at once whatever a track change was about to set.
void audio_manager::SceneChange(int scene) {
    if (scene == static_cast<int>(SceneIndex::MainMenu)) {
        StopChange(_music);
        StopChange(_soundLoop);
        _soundLoop.player.Stop();
        _sound.Stop();
        if (!_mainMenuMusic) _mainMenuMusic = BuiltInMusic(kMainMenuMusic);
        _music.player.SetClip(_mainMenuMusic);
        _music.player.Play();
    } else if (scene == static_cast<int>(SceneIndex::EpisodeLoading)) {
        StopChange(_music);
        _music.player.SetClip(LoadingMusic());
        _music.player.Play();
    }
}

// A player holds on to its clip, so one that plays always has one.
void audio_manager::SelectAudioSample(int numberTrack, std::string_view source) {
    Channel& channel = source == kMusicSource ? _music : _soundLoop;
    const media::AudioPlayer& player = channel.player;
    if (player.IsPlaying()) {
        if (player.Clip()->Name() != std::to_string(numberTrack)) StartChange(numberTrack, channel, source);
    } else if (numberTrack != kNoTrack) {
        StartChange(numberTrack, channel, source);
    }
    Events_Manager::OnOperationComplete();
}

void audio_manager::SelectSoundStandart(int numberSound) {
    if (numberSound == kNoTrack) {
        _sound.Stop();
    } else {
        _sound.SetClip(LoadTrack(numberSound, "Sounds"));
        _sound.Play();
    }
    Events_Manager::OnOperationComplete();
}

// A newer change takes over from one that is still fading, from the volume it reached, so that two fades never pull
// one volume both ways; the track asked for last is the one that plays.
void audio_manager::StartChange(int number, Channel& channel, std::string_view folder) {
    StopChange(channel);
    channel.change = Start(IFadeMusicForChange(number, channel, std::string(folder)));
}

void audio_manager::StopChange(Channel& channel) {
    if (channel.change) StopRoutine(channel.change);
    channel.change = {};
    channel.fade.Kill();
}

engine::Routine audio_manager::IFadeMusicForChange(int number, Channel& channel, std::string folder) {
    media::AudioPlayer& player = channel.player;
    // The new track is read, and a looping sound decoded, while the old one fades out.
    Task<std::shared_ptr<const media::AudioClip>> track;
    if (number != kNoTrack) track = LoadTrackInBackground(number, folder);
    if (player.IsPlaying())
        co_await IFade(channel, 0);
    else
        player.SetVolume(0);

    if (number == kNoTrack) {
        player.Stop();
    } else {
        co_await engine::Completed(track);
        player.SetClip(track.Succeeded() ? track.Result() : nullptr);
        player.Play();
    }
    // With nothing playing the volume stays at 0, and the next change raises it.
    if (player.IsPlaying()) co_await IFade(channel, 1);
}

// Ends when the fade does, also when the stage stops every animation at a scene change.
engine::Routine audio_manager::IFade(Channel& channel, float volume) {
    media::AudioPlayer& player = channel.player;
    channel.fade = engine::tween::Float([&player] { return player.Volume(); },
                                        [&player](float value) { player.SetVolume(value); }, volume, FADE_TIME);
    Own(channel.fade);
    co_await engine::Until([&channel] { return !channel.fade.IsActive(); });
}

}  // namespace velmora
