/*
 * Answers with a file's SHA-256 from memory while its size and change time still match, and
 * otherwise reads and hashes the file. The constructor loads the remembered entries, Of marks
 * those that are asked for, and Save writes back the marked ones. One mutex guards the map, which
 * the packer's worker threads share.
 */
#include "pack/source_digests.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "pack/atomic_file.h"
#include "pack/pack_error.h"
#include "platform/text/encodings.h"

namespace velmora::pack {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A raw tick count of the file clock, compared for equality and not meant as a date.
std::int64_t ChangeTime(const fs::path& file) {
    return fs::last_write_time(file).time_since_epoch().count();
}

}  // namespace

SourceDigests::SourceDigests(fs::path memoryFile) : _memoryFile(std::move(memoryFile)) {
    std::ifstream stream(_memoryFile, std::ios::binary);
    if (!stream) return;
    // With exceptions off, broken JSON gives a discarded value, which fails the object test and
    // leaves the memory empty.
    const json document = json::parse(stream, nullptr, false);
    if (!document.is_object()) return;
    for (const auto& [file, known] : document.items()) {
        // An entry is [size, change time, digest]; one of another shape is skipped by itself and
        // the rest are kept.
        if (!known.is_array() || known.size() != 3 || !known[0].is_number_unsigned() || !known[1].is_number_integer() ||
            !known[2].is_string()) {
            continue;
        }
        _known[file] = {known[0].get<std::uintmax_t>(), known[1].get<std::int64_t>(), known[2].get<std::string>(),
                        false};
    }
}

std::string SourceDigests::Of(const fs::path& file) {
    // An absolute, normalised key lets "a/../b.png" and "b.png" share one entry.
    const std::string key = fs::absolute(file).lexically_normal().string();
    // Size and time are taken before the read. If the file changes meanwhile, the older values are
    // remembered and the next run finds a mismatch.
    const std::uintmax_t size = fs::file_size(file);
    const std::int64_t changed = ChangeTime(file);
    {
        const std::lock_guard lock(_mutex);
        const auto found = _known.find(key);
        if (found != _known.end() && found->second.size == size && found->second.changed == changed) {
            found->second.asked = true;
            return found->second.digest;
        }
    }
    // Read and hashed outside the lock, so that other threads can go on. Two threads asking for
    // one new file may both hash it, which costs time but does no harm.
    std::ifstream stream(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (!stream.good() && !stream.eof()) throw PackError(file.string() + ": cannot be read");
    std::string digest = text::Hex(text::Sha256(bytes));
    const std::lock_guard lock(_mutex);
    _known[key] = {size, changed, digest, true};
    _modified = true;
    return digest;
}

void SourceDigests::Save() {
    const std::lock_guard lock(_mutex);
    json document = json::object();
    for (const auto& [file, known] : _known) {
        if (known.asked) document[file] = {known.size, known.changed, known.digest};
    }
    // With 10 entries known and 9 asked for, the sizes differ and the file is rewritten without
    // the tenth, even if no digest was computed.
    if (!_modified && document.size() == _known.size()) return;
    WriteFileAtomically(_memoryFile, document.dump());
    _modified = false;
}

}  // namespace velmora::pack
