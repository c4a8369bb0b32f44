#include "platform/media/audio_player.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/media/audio_mixer.h"

namespace velmora::media {

struct AudioPlayer::Output {
    Output() : channel(audio_mixer::TakeChannel()) {}
    ~Output() {
        if (!mixer.IsSilent()) Mix_HaltChannel(channel);
        audio_mixer::ReturnChannel(channel);
    }

    audio_mixer::Hold mixer;  // first, so that it outlives the channel
    int channel;
};

AudioPlayer::AudioPlayer() : _output(std::make_unique<Output>()) {
    ApplyVolume();
}

AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
}

void AudioPlayer::Play() {
    Stop();
    if (!_clip) return;
    _playing = true;
    _loopingNow = _looping;
    _startedAt = audio_mixer::SilentClock();
    if (!_output->mixer.IsSilent()) {
        const int repeats = _looping ? -1 : 0;
        if (Mix_PlayChannel(_output->channel, _clip->Decoded().chunk.get(), repeats) < 0) _playing = false;
    }
}

void AudioPlayer::Stop() {
    if (_playing && !_output->mixer.IsSilent()) Mix_HaltChannel(_output->channel);
    _playing = false;
}

bool AudioPlayer::IsPlaying() const {
    if (!_playing) return false;
    if (!_output->mixer.IsSilent()) return Mix_Playing(_output->channel) != 0;
    return _loopingNow || audio_mixer::SilentClock() - _startedAt < _clip->Seconds();
}

void AudioPlayer::SetVolume(float volume) {
    _volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioPlayer::SetMuted(bool muted) {
    _muted = muted;
    ApplyVolume();
}

void AudioPlayer::ApplyVolume() const {
    if (_output->mixer.IsSilent()) return;
    Mix_Volume(_output->channel, static_cast<int>(std::lround(AudibleVolume() * MIX_MAX_VOLUME)));
}

}  // namespace velmora::media
