// The typefaces that the game sets text in.
#pragma once

#include <cstddef>

namespace velmora::typesetting {

// Sans for the interface, serif for story text.
enum class Family { kSans, kSerif };

struct Face {
    Family family = Family::kSans;
    bool bold = false;
    bool italic = false;

    bool operator==(const Face&) const = default;
};

inline constexpr std::size_t kFaceCount = 8;

// A dense number for each face, for tables and cache keys.
constexpr std::size_t FaceIndex(Face face) {
    return static_cast<std::size_t>(face.family) * 4 + (face.bold ? 2 : 0) + (face.italic ? 1 : 0);
}

}  // namespace velmora::typesetting
