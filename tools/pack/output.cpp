/*
 * Collects new files under a temporary name next to their targets, then renames them into place in
 * one pass. Staging a file also marks its target as belonging to the output, and Commit relies on
 * both records: first to rename, then to clear the folder. If Commit is not reached, the
 * destructor deletes the temporary files.
 */
#include "pack/output.h"

#include <fstream>
#include <iterator>

#include "pack/pack_error.h"

namespace velmora::pack {
namespace {

namespace fs = std::filesystem;

bool Holds(const fs::path& file, std::string_view text) {
    std::ifstream stream(file, std::ios::binary);
    // A target that is missing or cannot be opened counts as different, so it gets staged.
    if (!stream) return false;
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return bytes == text;
}

}  // namespace

Output::~Output() {
    for (const auto& [staging, target] : _staged) {
        std::error_code error;
        fs::remove(staging, error);
    }
}

fs::path Output::Stage(const fs::path& target) {
    fs::path staging = target;
    staging += ".new";
    // One left behind by a run that was stopped must not be taken for this run's.
    std::error_code error;
    fs::remove(staging, error);
    _staged.emplace_back(staging, target);
    Keep(target);
    return staging;
}

void Output::StageText(const fs::path& target, std::string_view text) {
    // Marked before the early return below: Commit would otherwise delete an unchanged file.
    Keep(target);
    if (Holds(target, text)) return;
    const fs::path staging = Stage(target);
    std::ofstream stream(staging, std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!stream.flush()) throw PackError(staging.string() + ": cannot be written");
}

void Output::Keep(const fs::path& target) {
    _kept.insert(target.lexically_normal());
}

int Output::Commit(const fs::path& folder) {
    int replaced = 0;
    for (const auto& [staging, target] : _staged) {
        std::error_code error;
        // A staging path may have been handed out and never written; its target then stays as it
        // is.
        if (!fs::exists(staging, error)) continue;
        fs::rename(staging, target, error);
        if (error) throw PackError(target.string() + ": " + error.message());
        ++replaced;
    }
    _staged.clear();
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Both sides are normalised, since the set compares paths by their spelling. Subfolders
        // are left alone.
        if (entry.is_regular_file() && !_kept.contains(entry.path().lexically_normal())) fs::remove(entry.path());
    }
    return replaced;
}

}  // namespace velmora::pack
