/*
 * Drives SDL_mixer for one player, on the channel that its Output holds for life or on the shared
 * music stream, and keeps time by a clock when the mixer is silent. While _playing is set there is
 * a clip: Play sets it after checking _clip, and SetClip stops before replacing the clip. Holding
 * the stream means that the mixer's owner pointer equals this, so a player that lost it no longer
 * counts as playing.
 */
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

AudioPlayer::~AudioPlayer() {
    Stop();
}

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
    const int repeats = _looping ? -1 : 0;
    if (_clip->IsStreamed()) {
        audio_mixer::SetStreamOwner(this);
        // Comes after the owner is set, since ApplyVolume touches the music volume for the holder
        // alone, and the stream may still have another player's volume.
        ApplyVolume();
        if (!_output->mixer.IsSilent() && Mix_PlayMusic(_clip->Decoded().music.get(), repeats) < 0) _playing = false;
    } else if (!_output->mixer.IsSilent()) {
        if (Mix_PlayChannel(_output->channel, _clip->Decoded().chunk.get(), repeats) < 0) _playing = false;
    }
}

void AudioPlayer::Stop() {
    // A streamed player that lost the stream takes neither branch, because halting the music would
    // cut off the new holder.
    if (HoldsTheStream()) {
        if (!_output->mixer.IsSilent()) Mix_HaltMusic();
        audio_mixer::SetStreamOwner(nullptr);
    } else if (_playing && !_clip->IsStreamed() && !_output->mixer.IsSilent()) {
        Mix_HaltChannel(_output->channel);
    }
    _playing = false;
}

bool AudioPlayer::IsPlaying() const {
    if (!_playing) return false;
    if (_clip->IsStreamed() && !HoldsTheStream()) return false;
    if (!_output->mixer.IsSilent())
        return (_clip->IsStreamed() ? Mix_PlayingMusic() : Mix_Playing(_output->channel)) != 0;
    // A clip of 3 seconds started at 10 plays until the clock reads 13.
    return _loopingNow || audio_mixer::SilentClock() - _startedAt < _clip->Seconds();
}

bool AudioPlayer::HoldsTheStream() const {
    return audio_mixer::StreamOwner() == this;
}

void AudioPlayer::SetVolume(float volume) {
    // NaN would pass through clamp unchanged and has no integer to round to, so it counts as 0.
    _volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioPlayer::SetMuted(bool muted) {
    _muted = muted;
    ApplyVolume();
}

void AudioPlayer::ApplyVolume() const {
    if (_output->mixer.IsSilent()) return;
    const int volume = static_cast<int>(std::lround(AudibleVolume() * MIX_MAX_VOLUME));
    Mix_Volume(_output->channel, volume);
    if (HoldsTheStream()) Mix_VolumeMusic(volume);
}

}  // namespace velmora::media
