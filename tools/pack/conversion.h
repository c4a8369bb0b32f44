// Turns a source file into the entry that a bundle keeps: a PNG becomes its trimmed part as QOI, with its full size
// and offset in the manifest; everything else is kept as it is.
#pragma once

#include <string>

#include "pack/plan.h"
#include "platform/media/bundle_manifest.h"

namespace velmora::pack {

struct Converted {
    media::Asset asset;
    std::string bytes;
    bool compress = false;
};

// The kind of asset a file is, by its extension.
media::AssetKind KindOf(const std::string& path);

// `source` is the asset's digest, kept in the manifest. Throws a PackError for a picture that cannot be read.
Converted Convert(const PlannedAsset& planned, std::string source);

}  // namespace velmora::pack
