// The table of contents that every bundle carries, written by the packer and read when a bundle is opened.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/picture.h"
#include "platform/media/result.h"

namespace velmora::media {

inline constexpr std::string_view kManifestEntry = "manifest.json";

enum class AssetKind { kPicture, kAudio, kVideo, kText, kData };

struct Asset {
    // As the game asks for it, such as "Assets/Resources/Abc/Main/Player/hair/1.png".
    std::string path;
    // The archive entry that holds it; a sprite's entry is its trimmed part as QOI.
    std::string entry;
    AssetKind kind = AssetKind::kData;
    // Pictures only, so that a sprite's size is known without decoding it.
    PictureInfo picture;
    // A digest of the file that the asset was made from, by which the packer finds entries it can keep.
    std::string source;
};

struct Manifest {
    std::string name;
    // A hash of the content: equal versions mean equal bundles.
    std::uint32_t version = 0;
    std::vector<Asset> assets;
};

std::string ManifestToJson(const Manifest& manifest);

// Checks the shape and every picture's rectangles, and that no path or entry is given twice.
Result<Manifest> ParseManifest(std::string_view json);

}  // namespace velmora::media
