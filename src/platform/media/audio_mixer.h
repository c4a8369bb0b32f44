// The sound device and its mixer as clips and players share them. Only this folder's audio code includes it.
#pragma once

#include <memory>
#include <string>

#include "platform/media/audio_clip.h"

struct Mix_Chunk;
struct _Mix_Music;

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

// The player whose streamed clip the mixer's one music stream plays, or none. Main thread.
const void* StreamOwner();
void SetStreamOwner(const void* owner);

struct ChunkRelease {
    void operator()(Mix_Chunk* chunk) const;
};

struct MusicRelease {
    void operator()(_Mix_Music* music) const;
};

}  // namespace velmora::media::audio_mixer

namespace velmora::media {

struct AudioClip::Samples {
    audio_mixer::Hold mixer;  // first, so that it outlives the chunk and the music
    std::unique_ptr<Mix_Chunk, audio_mixer::ChunkRelease> chunk;
    // A streamed clip: its encoded bytes, before the music that reads them.
    std::string encoded;
    std::unique_ptr<_Mix_Music, audio_mixer::MusicRelease> music;
};

}  // namespace velmora::media
