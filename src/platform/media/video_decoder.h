// Reads the pictures of one video in order. Only the video player uses it, on its own thread.
#pragma once

#include <filesystem>
#include <memory>
#include <stop_token>
#include <string>

#include "platform/media/video_frame.h"

namespace velmora::media {

struct VideoSource {
    std::string name;                          // for messages
    std::shared_ptr<const std::string> bytes;  // the whole video, or none to read `file`
    std::filesystem::path file;
};

class VideoDecoder {
public:
    // Throws std::runtime_error, with a message that names the video, when it cannot be played. A stop request
    // breaks off reading.
    VideoDecoder(const VideoSource& source, std::stop_token stop);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int Width() const;
    int Height() const;

    // Converts the next picture into `frame`, timed from the first picture. False at the end; damaged pictures on
    // the way are skipped.
    bool Next(VideoFrame& frame);
    // Back to the first picture, whose time is 0 again.
    void Rewind();
    // From the first picture to the end of the last one, once Next has reached the end.
    double Length() const;

private:
    struct Streams;
    std::unique_ptr<Streams> _streams;
};

}  // namespace velmora::media
