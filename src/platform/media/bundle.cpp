#include "platform/media/bundle.h"

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>

#include "platform/media/bundle_archive.h"
#include "platform/text/strings.h"

namespace velmora::media {
namespace {

std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

constexpr std::uint64_t kMaxEntries = 100'000;
constexpr std::uint64_t kMaxManifestBytes = 16 << 20;

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

Result<std::uint64_t> EntrySize(zip* archive, std::uint64_t index, std::uint64_t limit) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        return Error{std::string("unreadable entry: ") + zip_strerror(archive)};
    }
    if (stat.size > limit) return Error{"entry of " + std::to_string(stat.size) + " bytes is larger than allowed"};
    return stat.size;
}

// The size is checked before anything is allocated.
Result<std::string> ReadEntry(zip* archive, std::uint64_t index, std::uint64_t limit) {
    const auto size = EntrySize(archive, index, limit);
    if (!size) return size.Failure();
    struct CloseFile {
        void operator()(zip_file_t* file) const { zip_fclose(file); }
    };
    const std::unique_ptr<zip_file_t, CloseFile> file(zip_fopen_index(archive, index, 0));
    if (!file) return Error{std::string("cannot open entry: ") + zip_strerror(archive)};
    std::string bytes(*size, '\0');
    std::uint64_t done = 0;
    while (done < *size) {
        const zip_int64_t read = zip_fread(file.get(), bytes.data() + done, *size - done);
        if (read < 0) return Error{std::string("damaged entry: ") + zip_file_strerror(file.get())};
        if (read == 0) return Error{"entry shorter than its size"};
        done += static_cast<std::uint64_t>(read);
    }
    // The library checks the data against its checksum once it reaches the end.
    char beyond = 0;
    if (zip_fread(file.get(), &beyond, 1) != 0) {
        return Error{std::string("damaged entry: ") + zip_file_strerror(file.get())};
    }
    return bytes;
}

std::string_view FileName(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

void CloseZip::operator()(zip* archive) const {
    zip_discard(archive);
}

Bundle::Bundle(std::unique_ptr<Archive> archive, Manifest manifest)
    : _archive(std::move(archive)), _manifest(std::move(manifest)), _serial(NextSerial()) {
    for (std::size_t i = 0; i < _manifest.assets.size(); ++i) _byPath.emplace(text::Lower(_manifest.assets[i].path), i);
    for (const auto& [path, index] : _byPath) _lowerPaths.push_back(path);
    std::sort(_lowerPaths.begin(), _lowerPaths.end());

    const auto depth = [](std::string_view path) { return std::count(path.begin(), path.end(), '/'); };
    for (const std::string& path : _lowerPaths) {
        const std::size_t index = _byPath.at(path);
        const auto [known, added] = _byFileName.emplace(std::string(FileName(path)), index);
        if (!added && depth(path) < depth(_manifest.assets[known->second].path)) known->second = index;
    }
}

Bundle::~Bundle() = default;

Result<std::shared_ptr<const Bundle>> Bundle::OpenFile(const std::filesystem::path& file) {
    int code = 0;
    ZipHandle handle(zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!handle) return Error{file.string() + ": " + ZipErrorText(code)};
    auto archive = std::make_unique<Archive>();
    archive->handle = std::move(handle);
    return Open(std::move(archive), file.string());
}

Result<std::shared_ptr<const Bundle>> Bundle::OpenBytes(std::string bytes) {
    auto archive = std::make_unique<Archive>();
    archive->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* const source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &error);
    if (source) archive->handle.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive->handle) {
        if (source) zip_source_free(source);
        std::string problem = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Error{"bundle in memory: " + problem};
    }
    zip_error_fini(&error);
    return Open(std::move(archive), "bundle in memory");
}

Result<std::shared_ptr<const Bundle>> Bundle::Open(std::unique_ptr<Archive> archive, const std::string& origin) {
    zip* const handle = archive->handle.get();
    const zip_int64_t entryCount = zip_get_num_entries(handle, 0);
    if (entryCount < 0 || static_cast<std::uint64_t>(entryCount) > kMaxEntries) {
        return Error{origin + ": too many entries"};
    }
    const zip_int64_t manifestIndex = zip_name_locate(handle, std::string(kManifestEntry).c_str(), 0);
    if (manifestIndex < 0) return Error{origin + ": no " + std::string(kManifestEntry)};
    const auto json = ReadEntry(handle, static_cast<std::uint64_t>(manifestIndex), kMaxManifestBytes);
    if (!json) return Error{origin + ": " + std::string(kManifestEntry) + ": " + json.ErrorMessage()};
    auto manifest = ParseManifest(*json);
    if (!manifest) return Error{origin + ": " + manifest.ErrorMessage()};

    const std::string where = origin + " (" + manifest->name + ")";
    for (const Asset& asset : manifest->assets) {
        const zip_int64_t index = zip_name_locate(handle, asset.entry.c_str(), 0);
        if (index < 0) return Error{where + ": " + asset.path + ": no entry " + asset.entry};
        const auto size = EntrySize(handle, static_cast<std::uint64_t>(index), kMaxAssetBytes);
        if (!size) return Error{where + ": " + asset.entry + ": " + size.ErrorMessage()};
        archive->entries.push_back(static_cast<std::uint64_t>(index));
    }
    return std::shared_ptr<const Bundle>(new Bundle(std::move(archive), std::move(*manifest)));
}

const Asset* Bundle::Find(std::string_view path) const {
    const auto found = _byPath.find(text::Lower(path));
    return found == _byPath.end() ? nullptr : &_manifest.assets[found->second];
}

const Asset* Bundle::FindByFileName(std::string_view fileName) const {
    const auto found = _byFileName.find(text::Lower(fileName));
    return found == _byFileName.end() ? nullptr : &_manifest.assets[found->second];
}

Result<std::string> Bundle::Read(const Asset& asset) const {
    const Asset* const first = _manifest.assets.data();
    if (std::less<>()(&asset, first) || !std::less<>()(&asset, first + _manifest.assets.size())) {
        return Error{Name() + ": " + asset.path + ": not an asset of this bundle"};
    }
    const auto index = static_cast<std::size_t>(&asset - first);
    Result<std::string> bytes = [&] {
        const std::lock_guard lock(_archive->mutex);
        return ReadEntry(_archive->handle.get(), _archive->entries[index], kMaxAssetBytes);
    }();
    if (!bytes) return Error{Name() + ": " + asset.path + ": " + bytes.ErrorMessage()};
    return bytes;
}

Result<Picture> Bundle::DecodePicture(const Asset& asset) const {
    if (asset.kind != AssetKind::kPicture) return Error{Name() + ": " + asset.path + ": not a picture"};
    const auto bytes = Read(asset);
    if (!bytes) return bytes.Failure();
    auto picture = media::DecodePicture(*bytes);
    if (!picture) return Error{Name() + ": " + asset.path + ": " + picture.ErrorMessage()};
    const PixelRect& part = asset.picture.stored;
    if (picture->info.width != part.width || picture->info.height != part.height) {
        return Error{Name() + ": " + asset.path + ": stored picture's size differs from the manifest"};
    }
    picture->info = asset.picture;
    return picture;
}

}  // namespace velmora::media
