// The mixer's state, and the audio_output functions that act on it.
#include "platform/media/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/media/audio_output.h"
#include "platform/system/log.h"

namespace velmora::media {
namespace {

// Samples per mix: about 46 ms at 44.1 kHz, short enough for a tap's sound and safe from underruns.
constexpr int kSamplesPerMix = 2048;
constexpr int kFirstChannels = 8;

struct Mixer {
    std::mutex mutex;
    int holds = 0;
    bool silenceAsked = false;
    bool open = false;
    bool silent = false;
    bool missingDeviceLogged = false;
    std::vector<int> freeChannels;
    double silentClock = 0;             // main thread only
    const void* streamOwner = nullptr;  // main thread only
};

// Never destroyed, since a clip in a static may still be released while the process ends.
Mixer& TheMixer() {
    static Mixer& mixer = *new Mixer;
    return mixer;
}

// `driver` null picks the system's device.
bool OpenOn(const char* driver, std::string& error) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, kSamplesPerMix) == 0)
        return true;
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

void Open(Mixer& mixer) {
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) log::Error("Ogg sounds cannot be decoded: {}", Mix_GetError());
    std::string error;
    mixer.silent = mixer.silenceAsked || !OpenOn(nullptr, error);
    if (mixer.silent && !mixer.silenceAsked && !mixer.missingDeviceLogged) {
        log::Warning("No sound device ({}); the game goes on without sound", error);
        mixer.missingDeviceLogged = true;
    }
    mixer.open = !mixer.silent || OpenOn("dummy", error);
    if (!mixer.open) log::Error("Sounds cannot be decoded: {}", error);

    mixer.freeChannels.clear();
    for (int channel = mixer.open ? Mix_AllocateChannels(-1) - 1 : -1; channel >= 0; --channel) {
        mixer.freeChannels.push_back(channel);
    }
}

void Close(Mixer& mixer) {
    if (mixer.open) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mix_Quit();
    mixer.open = false;
}

}  // namespace

namespace audio_mixer {

Hold::Hold() {
    Mixer& mixer = TheMixer();
    const std::lock_guard lock(mixer.mutex);
    if (mixer.holds++ == 0) Open(mixer);
}

Hold::~Hold() {
    Mixer& mixer = TheMixer();
    const std::lock_guard lock(mixer.mutex);
    if (--mixer.holds == 0) Close(mixer);
}

// Both stay as they are while any hold lasts, so they are read without the lock.
bool Hold::IsOpen() const {
    return TheMixer().open;
}

bool Hold::IsSilent() const {
    return TheMixer().silent;
}

int TakeChannel() {
    Mixer& mixer = TheMixer();
    const std::lock_guard lock(mixer.mutex);
    if (!mixer.open) return -1;
    if (mixer.freeChannels.empty()) {
        const int count = Mix_AllocateChannels(-1);
        const int grown = Mix_AllocateChannels(std::max(2 * count, kFirstChannels));
        for (int channel = grown - 1; channel >= count; --channel) mixer.freeChannels.push_back(channel);
    }
    const int channel = mixer.freeChannels.back();
    mixer.freeChannels.pop_back();
    return channel;
}

void ReturnChannel(int channel) {
    Mixer& mixer = TheMixer();
    const std::lock_guard lock(mixer.mutex);
    if (channel >= 0) mixer.freeChannels.push_back(channel);
}

double SilentClock() {
    return TheMixer().silentClock;
}

const void* StreamOwner() {
    return TheMixer().streamOwner;
}

void SetStreamOwner(const void* owner) {
    TheMixer().streamOwner = owner;
}

void ChunkRelease::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

void MusicRelease::operator()(_Mix_Music* music) const {
    Mix_FreeMusic(music);
}

}  // namespace audio_mixer

namespace audio_output {

void RunSilent() {
    Mixer& mixer = TheMixer();
    const std::lock_guard lock(mixer.mutex);
    mixer.silenceAsked = true;
}

void Advance(double seconds) {
    TheMixer().silentClock += seconds;
}

}  // namespace audio_output
}  // namespace velmora::media
