#include "platform/media/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>

#include "platform/media/audio_mixer.h"
#include "platform/system/log.h"

namespace velmora::media {
namespace {

double SecondsOf(const Mix_Chunk& chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) return 0;
    const double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return chunk.alen / bytesPerSecond;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Decode(std::string name, std::string_view bytes) {
    auto samples = std::make_unique<Samples>();
    if (!samples->mixer.IsOpen()) {
        log::Error("Sound {} cannot be decoded without a mixer", name);
        return nullptr;
    }
    if (bytes.size() > INT_MAX) {
        log::Error("Sound {} is too long to decode", name);
        return nullptr;
    }
    samples->chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!samples->chunk) {
        log::Error("Sound {} cannot be decoded: {}", name, Mix_GetError());
        return nullptr;
    }
    const double seconds = SecondsOf(*samples->chunk);
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), seconds);
}

AudioClip::AudioClip(std::string name, std::unique_ptr<Samples> samples, double seconds)
    : _name(std::move(name)), _samples(std::move(samples)), _seconds(seconds) {}

AudioClip::~AudioClip() = default;

}  // namespace velmora::media
