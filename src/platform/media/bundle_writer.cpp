/*
 * Collects entries in memory and writes them out as one bundle. Add and Copy just queue an Entry,
 * and its from pointer tells the two apart: null means that the entry has its own bytes. Finish
 * locks the source bundles, hands the library a source for each entry, appends the manifest and
 * lets zip_close do the writing.
 */
#include "platform/media/bundle_writer.h"

#include <zip.h>

#include <algorithm>
#include <mutex>

#include "platform/media/bundle_archive.h"

namespace velmora::media {
namespace {

// 1 January 2020: any fixed time serves.
constexpr time_t kEntryTime = 1'577'836'800;

}  // namespace

BundleWriter::BundleWriter(std::filesystem::path file) : _file(std::move(file)) {}

void BundleWriter::Add(Asset asset, std::string bytes, bool compress) {
    _entries.push_back({std::move(asset), std::move(bytes), compress, nullptr, 0});
}

void BundleWriter::Copy(std::shared_ptr<const Bundle> from, const Asset& asset) {
    // The asset's position in the bundle's list picks the archive entry, so asset must refer into
    // from->Assets() and not to a copy. The shared pointer kept in the entry holds the source
    // archive open until Finish.
    const auto index = from->_archive->entries.at(static_cast<std::size_t>(&asset - from->Assets().data()));
    _entries.push_back({asset, {}, false, std::move(from), index});
}

std::optional<Error> BundleWriter::Finish(std::string name, std::uint32_t version) {
    // Each source archive answers one call at a time, and zip_close reads the copied entries from them.
    std::vector<std::unique_lock<std::mutex>> locks;
    // Each bundle is listed once, because locking the same std::mutex twice on one thread is
    // undefined. Reads from these bundles wait until Finish returns.
    std::vector<const Bundle*> sources;
    for (const Entry& entry : _entries) {
        if (entry.from && std::find(sources.begin(), sources.end(), entry.from.get()) == sources.end()) {
            sources.push_back(entry.from.get());
        }
    }
    // Locking in address order keeps two writers that share sources from each holding a mutex the
    // other waits for.
    std::sort(sources.begin(), sources.end(), std::less<>());
    for (const Bundle* source : sources) locks.emplace_back(source->_archive->mutex);

    const std::string where = _file.string();
    int code = 0;
    // Declared after the locks and so destroyed before them: an early return discards the archive
    // while its sources are still locked.
    ZipHandle archive(zip_open(_file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string problem = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Error{where + ": " + problem};
    }
    const auto failed = [&](const std::string& what) {
        return Error{where + ": " + what + ": " + zip_strerror(archive.get())};
    };
    Manifest manifest{std::move(name), version, {}};
    // A successful zip_file_add takes over the source; after a failure it must be freed here.
    // Names are not overwritten, so a repeated one fails, as does the manifest if an asset's entry
    // already has its name.
    const auto add = [&](const std::string& entryName, zip_source_t* source, zip_int32_t method) -> bool {
        if (!source) return false;
        const zip_int64_t index = zip_file_add(archive.get(), entryName.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        return zip_set_file_compression(archive.get(), at, method, 0) == 0 &&
               zip_file_set_mtime(archive.get(), at, kEntryTime, 0) == 0;
    };

    for (const Entry& entry : _entries) {
        zip_source_t* source = nullptr;
        zip_int32_t method = entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
        if (entry.from) {
            zip* const from = entry.from->_archive->handle.get();
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (zip_stat_index(from, entry.fromIndex, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_COMP_METHOD)) {
                return Error{where + ": " + entry.asset.entry + ": cannot copy it from " + entry.from->Name()};
            }
            // The same method as the source's, so that the library copies the data instead of compressing it again.
            method = static_cast<zip_int32_t>(stat.comp_method);
            source = zip_source_zip(archive.get(), from, entry.fromIndex, 0, 0, -1);
        } else {
            // The library keeps a pointer and makes no copy, so _entries, and json below, must
            // stay unchanged until zip_close has read them.
            source = zip_source_buffer(archive.get(), entry.bytes.data(), entry.bytes.size(), 0);
        }
        if (!add(entry.asset.entry, source, method)) return failed(entry.asset.entry);
        manifest.assets.push_back(entry.asset);
    }

    const std::string json = ManifestToJson(manifest);
    if (!add(std::string(kManifestEntry), zip_source_buffer(archive.get(), json.data(), json.size(), 0),
             ZIP_CM_DEFLATE)) {
        return failed(std::string(kManifestEntry));
    }
    if (zip_close(archive.get()) != 0) return failed("cannot write");
    // A successful zip_close has freed the archive, so the handle lets go of it to avoid a second
    // free. After a failure the archive still exists, which lets failed read its error and the
    // handle discard it.
    archive.release();
    return std::nullopt;
}

}  // namespace velmora::media
