// One picture of a video, as the game draws it.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora::media {

struct VideoFrame {
    int width = 0;
    int height = 0;
    int stride = 0;                    // bytes from one row to the next
    std::vector<std::uint8_t> pixels;  // R, G, B, A bytes, the top row first
    double time = 0;                   // seconds of playback at which it shows, counting every loop
};

}  // namespace velmora::media
