/*
 * Opens a ZIP archive, checks that each asset in its manifest has an entry of allowed size, and
 * then serves the assets by path or by bare file name. Both ways of opening end in Open, which
 * fills the archive's entries in step with the manifest's assets, so that one index serves both
 * lists. A read takes the stored bytes under the archive's mutex, then inflates and checks them
 * after letting it go. The lookup tables are filled in the constructor and stay as they are, so
 * finding an asset takes no lock.
 */
#include "platform/media/bundle.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>

#include "platform/media/bundle_archive.h"
#include "platform/text/strings.h"

namespace velmora::media {
namespace {

// Bundles may be opened on several threads at once, so the counter is atomic. The first serial is
// 1.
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

// Reads the directory record alone, without opening the entry. A size counts only when its valid
// bit is set; otherwise the field holds nothing to rely on.
Result<std::uint64_t> EntrySize(zip* archive, std::uint64_t index, std::uint64_t limit) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        return Error{std::string("unreadable entry: ") + zip_strerror(archive)};
    }
    if (stat.size > limit) return Error{"entry of " + std::to_string(stat.size) + " bytes is larger than allowed"};
    return stat.size;
}

struct CloseFile {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// `size` bytes of an opened entry.
Result<std::string> ReadExactly(zip_file_t* file, std::uint64_t size) {
    std::string bytes(size, '\0');
    std::uint64_t done = 0;
    // zip_fread may hand over fewer bytes than asked for, so it is called until the entry is full.
    // An early end is an error, and a size of 0 skips the loop.
    while (done < size) {
        const zip_int64_t read = zip_fread(file, bytes.data() + done, size - done);
        if (read < 0) return Error{std::string("damaged entry: ") + zip_file_strerror(file)};
        if (read == 0) return Error{"entry shorter than its size"};
        done += static_cast<std::uint64_t>(read);
    }
    return bytes;
}

// The size is checked before anything is allocated.
Result<std::string> ReadEntry(zip* archive, std::uint64_t index, std::uint64_t limit) {
    const auto size = EntrySize(archive, index, limit);
    if (!size) return size.Failure();
    const std::unique_ptr<zip_file_t, CloseFile> file(zip_fopen_index(archive, index, 0));
    if (!file) return Error{std::string("cannot open entry: ") + zip_strerror(archive)};
    auto bytes = ReadExactly(file.get(), *size);
    if (!bytes) return bytes;
    // The library checks the data against its checksum once it reaches the end.
    char beyond = 0;
    if (zip_fread(file.get(), &beyond, 1) != 0) {
        return Error{std::string("damaged entry: ") + zip_file_strerror(file.get())};
    }
    return bytes;
}

// An entry as the archive keeps it, read under the archive's lock so that inflating it can be done outside: pictures
// of one bundle are then read side by side.
struct StoredEntry {
    std::string bytes;
    std::uint16_t method = ZIP_CM_STORE;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    // Read whole by the library, which checked it already.
    bool isChecked = false;
};

// Runs while the caller holds the archive's mutex, so it copies the stored bytes and leaves
// inflating to Unpack. For a method other than store or deflate the library does the whole work
// here, and the result is passed on as a stored entry that is already checked.
Result<StoredEntry> ReadStoredEntry(zip* archive, std::uint64_t index, std::uint64_t limit) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    constexpr auto kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & kNeeded) != kNeeded ||
        (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)) {
        // Another method, or no size or checksum: only the library itself can read it.
        auto whole = ReadEntry(archive, index, limit);
        if (!whole) return whole.Failure();
        const std::uint64_t size = whole->size();
        return StoredEntry{std::move(*whole), ZIP_CM_STORE, size, 0, true};
    }
    // Both sizes are bounded, since one sets the read buffer here and the other the output buffer
    // in Unpack. The limit of 512 MiB also keeps them within zlib's 32-bit counts, so the casts
    // there lose nothing.
    if (stat.size > limit || stat.comp_size > limit) {
        return Error{"entry of " + std::to_string(stat.size) + " bytes is larger than allowed"};
    }
    // With ZIP_FL_COMPRESSED the library returns the data as stored and does not compare its
    // checksum, which is why size and checksum travel along in the entry.
    const std::unique_ptr<zip_file_t, CloseFile> file(zip_fopen_index(archive, index, ZIP_FL_COMPRESSED));
    if (!file) return Error{std::string("cannot open entry: ") + zip_strerror(archive)};
    auto bytes = ReadExactly(file.get(), stat.comp_size);
    if (!bytes) return bytes.Failure();
    return StoredEntry{std::move(*bytes), stat.comp_method, stat.size, stat.crc};
}

// The entry's own bytes, checked against its size and checksum.
Result<std::string> Unpack(StoredEntry entry) {
    std::string bytes;
    if (entry.method == ZIP_CM_STORE) {
        bytes = std::move(entry.bytes);
    } else {
        bytes.assign(entry.size, '\0');
        z_stream stream{};
        // Negative window bits mean raw deflate data: a ZIP entry has no zlib header or trailer.
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return Error{"cannot inflate entry"};
        stream.next_in = reinterpret_cast<Bytef*>(entry.bytes.data());
        stream.avail_in = static_cast<uInt>(entry.bytes.size());
        stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
        stream.avail_out = static_cast<uInt>(bytes.size());
        const int status = inflate(&stream, Z_FINISH);
        // Both conditions are needed. If 100 bytes are promised, a stream of 90 reaches its end
        // with avail_out at 10, and one of 120 fills the buffer before its end; both are refused.
        const bool whole = status == Z_STREAM_END && stream.avail_out == 0;
        inflateEnd(&stream);
        if (!whole) return Error{"damaged entry: it does not inflate to its size"};
    }
    // Must come before the checksum test, because an entry that the library read whole carries 0
    // in place of its checksum.
    if (entry.isChecked) return bytes;
    if (bytes.size() != entry.size) return Error{"entry shorter than its size"};
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    if (crc != entry.crc) return Error{"damaged entry: its checksum differs"};
    return bytes;
}

// For "a/b.png" the slash is at 1 and the name starts at 2. Without a slash rfind gives npos,
// which wraps to 0 when 1 is added, so the whole path is the name.
std::string_view FileName(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

// Discarding frees the handle without writing anything back, which also suits a writer's archive
// that is given up halfway.
void CloseZip::operator()(zip* archive) const {
    zip_discard(archive);
}

Bundle::Bundle(std::unique_ptr<Archive> archive, Manifest manifest)
    : _archive(std::move(archive)), _manifest(std::move(manifest)), _serial(NextSerial()) {
    // Reads the member _manifest, as the parameter has been moved from. Keys are lower case to
    // match Find, and ParseManifest has already refused paths that differ only in case.
    for (std::size_t i = 0; i < _manifest.assets.size(); ++i) _byPath.emplace(text::Lower(_manifest.assets[i].path), i);
    for (const auto& [path, index] : _byPath) _lowerPaths.push_back(path);
    std::sort(_lowerPaths.begin(), _lowerPaths.end());

    const auto depth = [](std::string_view path) { return std::count(path.begin(), path.end(), '/'); };
    // The walk follows sorted order and a later path replaces an earlier one only when it is
    // strictly shallower. Given a/b/x.png, c/x.png and d/x.png, the second replaces the first, and
    // the third, equally deep, leaves c/x.png in place.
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
    // The 0 tells the library neither to copy nor to free the buffer. The bytes therefore sit in
    // the heap-allocated Archive before their address is taken, and moving the unique_ptr later
    // does not move them.
    zip_source_t* const source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &error);
    if (source) archive->handle.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive->handle) {
        // An opened archive owns its source, but after a failed opening the source still belongs
        // to the caller.
        if (source) zip_source_free(source);
        std::string problem = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Error{"bundle in memory: " + problem};
    }
    zip_error_fini(&error);
    return Open(std::move(archive), "bundle in memory");
}

// Nobody else has the archive yet, so no lock is taken. Every message starts with the origin, and
// once the manifest is read also with the bundle's name.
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
    // Finds all entries up front, so that a missing or oversized one fails the opening and not a
    // later read. Entries are pushed in manifest order, which Read and BundleWriter::Copy rely on
    // when they turn an asset's position into an entry.
    for (const Asset& asset : manifest->assets) {
        const zip_int64_t index = zip_name_locate(handle, asset.entry.c_str(), 0);
        if (index < 0) return Error{where + ": " + asset.path + ": no entry " + asset.entry};
        const auto size = EntrySize(handle, static_cast<std::uint64_t>(index), kMaxAssetBytes);
        if (!size) return Error{where + ": " + asset.entry + ": " + size.ErrorMessage()};
        archive->entries.push_back(static_cast<std::uint64_t>(index));
    }
    // A plain new, because make_shared cannot reach the private constructor.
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

// The asset is known by its address, not its path: a copy of an Asset is refused even when its
// fields are equal. Pointers returned by Find, or references into Assets(), qualify.
Result<std::string> Bundle::Read(const Asset& asset) const {
    const Asset* const first = _manifest.assets.data();
    // std::less orders any two pointers, while a plain < between unrelated objects has no
    // specified result.
    if (std::less<>()(&asset, first) || !std::less<>()(&asset, first + _manifest.assets.size())) {
        return Error{Name() + ": " + asset.path + ": not an asset of this bundle"};
    }
    const auto index = static_cast<std::size_t>(&asset - first);
    // The lambda limits the lock to fetching the stored bytes; it is released before Unpack
    // starts.
    Result<StoredEntry> stored = [&] {
        const std::lock_guard lock(_archive->mutex);
        return ReadStoredEntry(_archive->handle.get(), _archive->entries[index], kMaxAssetBytes);
    }();
    Result<std::string> bytes = stored ? Unpack(std::move(*stored)) : Result<std::string>(stored.Failure());
    if (!bytes) return Error{Name() + ": " + asset.path + ": " + bytes.ErrorMessage()};
    return bytes;
}

Result<Picture> Bundle::DecodePicture(const Asset& asset) const {
    if (asset.kind != AssetKind::kPicture) return Error{Name() + ": " + asset.path + ": not a picture"};
    const auto bytes = Read(asset);
    if (!bytes) return bytes.Failure();
    // Qualified, since the plain name would find this member function instead of the free one.
    auto picture = media::DecodePicture(*bytes);
    if (!picture) return Error{Name() + ": " + asset.path + ": " + picture.ErrorMessage()};
    const PixelRect& part = asset.picture.stored;
    // The entry holds only the stored part. For a 100 by 100 sprite with a 40 by 30 part the
    // decoded picture must measure 40 by 30; after that its info is replaced by the manifest's,
    // which gives 100 by 100 and the place of the part.
    if (picture->info.width != part.width || picture->info.height != part.height) {
        return Error{Name() + ": " + asset.path + ": stored picture's size differs from the manifest"};
    }
    picture->info = asset.picture;
    return picture;
}

}  // namespace velmora::media
