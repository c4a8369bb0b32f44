/*
 * Turns encoded sound bytes into shared, unchanging clips of known length. Both ways in first take
 * samples that hold the mixer open, then load either a decoded chunk or a music stream, and give
 * back null after logging if a step fails. The samples move into the clip, so the mixer stays open
 * as long as the clip lives.
 */
#include "platform/media/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>

#include "platform/media/audio_mixer.h"
#include "platform/system/log.h"

namespace velmora::media {
namespace {

// The chunk is already in the mixer's output format, so its bytes give its length: at 44100 Hz,
// two channels and 16 bits, 352800 bytes / 176400 per second = 2 s.
double SecondsOf(const Mix_Chunk& chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) return 0;
    const double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return chunk.alen / bytesPerSecond;
}

}  // namespace

namespace {

// Samples with the mixer held, ready for `size` bytes of sound; none, with one log line, when they cannot be had.
std::unique_ptr<AudioClip::Samples> SamplesFor(const std::string& name, std::size_t size) {
    auto samples = std::make_unique<AudioClip::Samples>();
    if (!samples->mixer.IsOpen()) {
        log::Error("Sound {} cannot be played without a mixer", name);
        return nullptr;
    }
    // SDL takes the length as an int, so this check keeps the callers' casts from overflowing.
    if (size > INT_MAX) {
        log::Error("Sound {} is too long to play", name);
        return nullptr;
    }
    return samples;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Decode(std::string name, std::string_view bytes) {
    auto samples = SamplesFor(name, bytes.size());
    if (!samples) return nullptr;
    // The last argument makes the loader close the reader, also on failure.
    samples->chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!samples->chunk) {
        log::Error("Sound {} cannot be decoded: {}", name, Mix_GetError());
        return nullptr;
    }
    const double seconds = SecondsOf(*samples->chunk);
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), seconds);
}

std::shared_ptr<const AudioClip> AudioClip::Stream(std::string name, std::string bytes) {
    auto samples = SamplesFor(name, bytes.size());
    if (!samples) return nullptr;
    // The music reads its bytes as it plays, so they stay with it, and it is released before them.
    samples->encoded = std::move(bytes);
    // Reads the moved string, not the parameter; the samples stay at one heap address when the
    // clip takes them over.
    samples->music.reset(
        Mix_LoadMUS_RW(SDL_RWFromConstMem(samples->encoded.data(), static_cast<int>(samples->encoded.size())), 1));
    const double seconds = samples->music ? Mix_MusicDuration(samples->music.get()) : 0;
    if (!samples->music || seconds <= 0) {
        log::Error("Sound {} cannot be decoded: {}", name, samples->music ? "it has no length" : Mix_GetError());
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), seconds);
}

bool AudioClip::IsStreamed() const {
    return _samples->music != nullptr;
}

AudioClip::AudioClip(std::string name, std::unique_ptr<Samples> samples, double seconds)
    : _name(std::move(name)), _samples(std::move(samples)), _seconds(seconds) {}

// Defined here because deleting the samples needs their full type, which the header only declares.
AudioClip::~AudioClip() = default;

}  // namespace velmora::media
