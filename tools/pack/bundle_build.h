// Makes one bundle file from its plan, reusing what the previous file already holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "pack/plan.h"
#include "pack/source_digests.h"

namespace velmora::pack {

struct BuiltBundle {
    std::uint32_t version = 0;
    // False when `target` held this version already and nothing was written.
    bool written = false;
};

// The version is a hash of the content. A new file goes to `staging`; entries whose sources did not change are
// copied from `target` as they lie there. Throws a PackError naming the source that failed.
BuiltBundle BuildBundle(const BundlePlan& plan, SourceDigests& digests, const std::filesystem::path& target,
                        const std::filesystem::path& staging);

}  // namespace velmora::pack
