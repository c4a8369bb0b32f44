// The game's music and sounds, on three players: the music, a looping sound and one-shot sounds. It is a keep-one
// object of the start scene that plays the main-menu music when the menu opens and the story's loading music when an
// episode loads, and in an episode it serves the interpreter's track requests. Every request is answered at once;
// a change of track fades the old one out and the new one in, and the players follow the music and sound settings.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/tween.h"
#include "platform/media/audio_player.h"

namespace velmora {

class audio_manager : public engine::Component {
public:
    static constexpr float FADE_TIME = 1.0f;
    static inline audio_manager* Instance = nullptr;

    audio_manager();

    void MusicState();
    void SoundState();
    // On the music player for "Music", else on the looping player, whose tracks lie in the folder `source`. The
    // playing number keeps playing; -1 fades the track out and stops it.
    void SelectAudioSample(int numberTrack, std::string_view source);
    // Cuts off the sound that was playing; -1 only stops it.
    void SelectSoundStandart(int numberSound);

    const media::AudioPlayer& MusicPlayer() const { return _music.player; }
    const media::AudioPlayer& LoopPlayer() const { return _soundLoop.player; }
    const media::AudioPlayer& SoundPlayer() const { return _sound; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    // A player with the track change that is under way on it.
    struct Channel {
        media::AudioPlayer player;
        engine::Ref<engine::Routine> change;
        engine::Tween fade;
    };

    void SceneChange(int scene);
    void StartChange(int number, Channel& channel, std::string_view folder);
    void StopChange(Channel& channel);
    engine::Routine IFadeMusicForChange(int number, Channel& channel, std::string folder);
    engine::Routine IFade(Channel& channel, float volume);

    Channel _music;
    Channel _soundLoop;
    media::AudioPlayer _sound;
    std::shared_ptr<const media::AudioClip> _mainMenuMusic;
};

}  // namespace velmora
