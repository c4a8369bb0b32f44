// An asset bundle: a ZIP archive with a manifest, opened from a file or from bytes in memory. Every call may come
// from any thread; reads are served one at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/media/bundle_manifest.h"
#include "platform/media/picture.h"
#include "platform/media/result.h"

namespace velmora::media {

// No bundle entry may be larger, so that a lying archive cannot ask for unbounded memory.
inline constexpr std::uint64_t kMaxAssetBytes = std::uint64_t{512} << 20;

class Bundle {
public:
    // Checks the archive and its manifest: a damaged or hostile bundle is an error.
    static Result<std::shared_ptr<const Bundle>> OpenFile(const std::filesystem::path& file);
    static Result<std::shared_ptr<const Bundle>> OpenBytes(std::string bytes);

    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::string& Name() const { return _manifest.name; }
    std::uint32_t Version() const { return _manifest.version; }
    // A number that no other bundle opened by this process has, so that what is kept of one is never taken for
    // another's, even of the same name and version.
    std::uint64_t Serial() const { return _serial; }
    // In the manifest's order.
    const std::vector<Asset>& Assets() const { return _manifest.assets; }
    // Every asset's path in lower case, sorted.
    const std::vector<std::string>& AssetPaths() const { return _lowerPaths; }

    // By path, in any case; null when absent.
    const Asset* Find(std::string_view path) const;
    // By file name with extension, in any case, such as "ButtonChoice1.png". When several folders hold that name, the
    // one nearest the root wins, then the first in path order.
    const Asset* FindByFileName(std::string_view fileName) const;

    // `asset` must be one of this bundle's.
    Result<std::string> Read(const Asset& asset) const;
    // Premultiplied, with the full size and stored part given by the manifest.
    Result<Picture> DecodePicture(const Asset& asset) const;

private:
    friend class BundleWriter;
    struct Archive;

    Bundle(std::unique_ptr<Archive> archive, Manifest manifest);
    static Result<std::shared_ptr<const Bundle>> Open(std::unique_ptr<Archive> archive, const std::string& origin);

    std::unique_ptr<Archive> _archive;
    Manifest _manifest;
    std::uint64_t _serial;
    std::vector<std::string> _lowerPaths;
    std::unordered_map<std::string, std::size_t> _byPath;
    std::unordered_map<std::string, std::size_t> _byFileName;
};

// One asset together with the bundle that holds it, so that it can still be read; null when nothing was found.
struct BundleFile {
    std::shared_ptr<const Bundle> bundle;
    const Asset* asset = nullptr;

    explicit operator bool() const { return bundle && asset; }
};

}  // namespace velmora::media
