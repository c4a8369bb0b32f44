// Plays a video, looping or once, as pictures for the game to draw. A thread of its own decodes a few pictures ahead
// of playback; the player itself belongs to the main thread, where its notices arrive.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/media/video_frame.h"
#include "platform/system/event.h"

namespace velmora::media {

class VideoPlayer {
public:
    VideoPlayer();
    // Stops the thread at once, a preparing one included; notices still on their way are dropped.
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // An MP4 with H.264, held in memory or read from a file; `name` is for messages. Either forgets the last video.
    void SetSource(std::string name, std::string bytes);
    void SetFile(const std::filesystem::path& file);

    void SetLooping(bool looping);
    bool IsLooping() const { return _looping; }

    // Starts reading the video. The prepared notice brings its size; a video that cannot be played brings the error
    // notice instead, with a message that names it.
    void Prepare();
    bool IsPrepared() const;
    int Width() const;
    int Height() const;

    // Play prepares the video when that has not been asked for, and starts again from the beginning at the end of a
    // video that does not loop. Pause keeps the place; Stop goes back to the beginning.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return _playing; }

    // Moves playback on by a frame's time, while playing, and takes up the picture that belongs to the new time. The
    // game calls it every frame with its frame time, so a replaced clock drives the video too.
    void Advance(double seconds);
    // Seconds played since the beginning, counting every loop.
    double Time() const { return _time; }

    // The picture for the current time, or null before the first. It stays valid until the next call of any
    // function but these two.
    const VideoFrame* Frame() const { return _frame.get(); }
    // The same picture when it changed since the last call, otherwise null, so that a still screen is not redrawn.
    const VideoFrame* TakeNewFrame();

    Event<void(int width, int height)>& OnPrepared();
    Event<void(std::string_view message)>& OnError();

private:
    struct Notices;
    struct Worker;

    void Forget();

    std::shared_ptr<Notices> _notices;
    std::string _name;
    std::shared_ptr<const std::string> _bytes;
    std::filesystem::path _file;
    bool _looping = false;
    bool _playing = false;
    bool _finished = false;
    double _time = 0;
    std::unique_ptr<VideoFrame> _frame;
    bool _frameIsNew = false;
    std::unique_ptr<Worker> _worker;  // last, so that its thread ends before the rest goes
};

}  // namespace velmora::media
