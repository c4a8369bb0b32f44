// Plays one clip at a time on a mixer channel of its own: the game has one for music, one for a looping sound and one
// for one-shot sounds. A streamed clip plays on the mixer's one music stream instead, which the player that played
// one last holds: the one that held it before stops. Belongs to the main thread.
#pragma once

#include <memory>

#include "platform/media/audio_clip.h"

namespace velmora::media {

class AudioPlayer {
public:
    AudioPlayer();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Stops what was playing. The clip may be none.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }

    // From the start, also when it was playing already; with no clip nothing plays.
    void Play();
    void Stop();
    // False once a clip that does not loop has ended.
    bool IsPlaying() const;

    // Taken up by the next Play.
    void SetLooping(bool looping) { _looping = looping; }
    bool IsLooping() const { return _looping; }

    // From 0 to 1, cheap enough to set every frame for a fade.
    void SetVolume(float volume);
    float Volume() const { return _volume; }

    // Silences the player without touching its volume, so that unmuting brings the volume back.
    void SetMuted(bool muted);
    bool IsMuted() const { return _muted; }

    // What reaches the speakers.
    float AudibleVolume() const { return _muted ? 0 : _volume; }

private:
    struct Output;

    void ApplyVolume() const;
    bool HoldsTheStream() const;

    std::unique_ptr<Output> _output;
    std::shared_ptr<const AudioClip> _clip;
    bool _playing = false;
    bool _loopingNow = false;  // as it was when the clip started
    double _startedAt = 0;     // on the silent clock
    bool _looping = false;
    float _volume = 1;
    bool _muted = false;
};

}  // namespace velmora::media
