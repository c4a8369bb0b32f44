// The sound device and its mixer as clips and players share them. Only this folder's audio code includes it.
#pragma once

#include <memory>

#include "platform/media/audio_clip.h"

struct Mix_Chunk;

namespace velmora::media::audio_mixer {

// Holds the device and the mixer open: the first hold opens them and the last one closes them, from any thread.
// Without a device they are open all the same, on SDL's silent driver, so that clips still decode and have a length.
class Hold {
public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    // Whether clips can be decoded at all.
    bool IsOpen() const;
    // Nothing reaches a speaker, so players go by the silent clock instead of the mixer.
    bool IsSilent() const;
};

// A mixer channel for one player alone. Main thread, while a hold lasts.
int TakeChannel();
void ReturnChannel(int channel);

// The seconds that audio_output::Advance has counted.
double SilentClock();

struct ChunkRelease {
    void operator()(Mix_Chunk* chunk) const;
};

}  // namespace velmora::media::audio_mixer

namespace velmora::media {

struct AudioClip::Samples {
    audio_mixer::Hold mixer;  // first, so that it outlives the chunk
    std::unique_ptr<Mix_Chunk, audio_mixer::ChunkRelease> chunk;
};

}  // namespace velmora::media
