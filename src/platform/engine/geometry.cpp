/*
 * Parses hexadecimal colour text into channels from 0 to 1; "#FF8000" gives 1, about 0.502, 0 and
 * alpha 1.
 */
#include "platform/engine/geometry.h"

#include <charconv>

namespace velmora::engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    // Alpha keeps this 1 when the text has only six digits.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        const char* begin = text.data() + 1 + i * 2;
        const auto [end, error] = std::from_chars(begin, begin + 2, value, 16);
        // The end check rejects a pair with one valid digit, such as "1G", which from_chars
        // accepts in part.
        if (error != std::errc() || end != begin + 2) return std::nullopt;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace velmora::engine
