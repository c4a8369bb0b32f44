// Writes bundle files; the packer's half of the bundle format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/bundle.h"
#include "platform/media/bundle_manifest.h"

namespace velmora::media {

class BundleWriter {
public:
    // Nothing is written before Finish.
    explicit BundleWriter(std::filesystem::path file);

    // An asset whose entry holds `bytes`. Formats that are compressed already are better stored as they are.
    void Add(Asset asset, std::string bytes, bool compress);
    // An asset of another bundle with its entry as it lies there, compressed or not, so that nothing is redone.
    void Copy(std::shared_ptr<const Bundle> from, const Asset& asset);

    // Writes the file whole or not at all, with a manifest of the assets in the order they were added. The entries'
    // times are fixed, so that equal content gives equal files.
    std::optional<Error> Finish(std::string name, std::uint32_t version);

private:
    struct Entry {
        Asset asset;
        std::string bytes;
        bool compress = false;
        std::shared_ptr<const Bundle> from;
        std::uint64_t fromIndex = 0;
    };

    std::filesystem::path _file;
    std::vector<Entry> _entries;
};

}  // namespace velmora::media
