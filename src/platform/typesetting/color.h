// A colour of text, with straight (not premultiplied) alpha; each channel runs from 0 to 1.
#pragma once

namespace velmora::typesetting {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    bool operator==(const Color&) const = default;
};

}  // namespace velmora::typesetting
