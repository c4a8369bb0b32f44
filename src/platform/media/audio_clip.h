// A sound, ready for any number of players: decoded into memory, or kept encoded and decoded as it plays.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace velmora::media {

class AudioClip {
public:
    // Decodes Ogg Vorbis (the mixer also reads WAV, FLAC and MP3) from any thread. Nothing, with one log line that
    // names the clip, when the bytes are not a sound.
    static std::shared_ptr<const AudioClip> Decode(std::string name, std::string_view bytes);
    // Keeps the bytes and decodes them while the clip plays, for music: a track of minutes decoded whole takes tens of
    // megabytes and the better part of a second. Only one streamed clip is heard at a time (see AudioPlayer). Nothing,
    // with one log line, when the bytes are not a sound.
    static std::shared_ptr<const AudioClip> Stream(std::string name, std::string bytes);

    struct Samples;
    AudioClip(std::string name, std::unique_ptr<Samples> samples, double seconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The game tells tracks apart by name: an episode's track is named by its number.
    const std::string& Name() const { return _name; }
    double Seconds() const { return _seconds; }
    bool IsStreamed() const;
    const Samples& Decoded() const { return *_samples; }

private:
    std::string _name;
    std::unique_ptr<Samples> _samples;
    double _seconds;
};

}  // namespace velmora::media
