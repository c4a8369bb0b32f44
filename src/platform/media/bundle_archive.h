// The archive behind a bundle, shared by the bundle that reads it and the writer that copies entries from it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/media/bundle.h"

struct zip;

namespace velmora::media {

struct CloseZip {
    void operator()(zip* archive) const;
};
using ZipHandle = std::unique_ptr<zip, CloseZip>;

struct Bundle::Archive {
    // An archive handle serves one call at a time.
    mutable std::mutex mutex;
    // What a bundle opened from memory reads; it must outlive the handle.
    std::string bytes;
    ZipHandle handle;
    // The entry of each asset, in the manifest's order.
    std::vector<std::uint64_t> entries;
};

}  // namespace velmora::media
