/*
 * Presents two folders as one tree, looking them up on each call and keeping no listing. Files
 * lets overlay entries overwrite base entries under the same relative path, File tries the overlay
 * first, and Folders merges the names of both. A folder that is missing from either side simply
 * adds nothing.
 */
#include "pack/source_tree.h"

#include <set>
#include <system_error>

namespace velmora::pack {
namespace {

namespace fs = std::filesystem;

bool IsHidden(const fs::path& path) {
    return path.filename().string().starts_with('.');
}

void AddFiles(const fs::path& folder, std::map<std::string, fs::path>& files) {
    std::error_code error;
    // An overlay need not repeat every folder of the base.
    if (!fs::is_directory(folder, error)) return;
    for (auto entry = fs::recursive_directory_iterator(folder, fs::directory_options::follow_directory_symlink);
         entry != fs::recursive_directory_iterator(); ++entry) {
        if (IsHidden(entry->path())) {
            // Just the entry's own name is tested, so without this the files inside a hidden
            // folder would be picked up.
            if (entry->is_directory()) entry.disable_recursion_pending();
            continue;
        }
        if (entry->is_regular_file()) files[fs::relative(entry->path(), folder).generic_string()] = entry->path();
    }
}

}  // namespace

SourceTree::SourceTree(fs::path base, std::optional<fs::path> overlay)
    : _base(std::move(base)), _overlay(std::move(overlay)) {}

std::map<std::string, fs::path> SourceTree::Files(std::string_view folder) const {
    std::map<std::string, fs::path> files;
    // The base goes in first: the overlay's assignment to the same key must come later to win.
    AddFiles(_base / folder, files);
    if (_overlay) AddFiles(*_overlay / folder, files);
    return files;
}

std::optional<fs::path> SourceTree::File(std::string_view path) const {
    std::error_code error;
    if (_overlay && fs::is_regular_file(*_overlay / path, error)) return *_overlay / path;
    if (fs::is_regular_file(_base / path, error)) return _base / path;
    return std::nullopt;
}

std::vector<std::string> SourceTree::Folders(std::string_view folder) const {
    // The set drops a name found in both trees and gives text order, in which "10" precedes "2";
    // callers that need number order sort for themselves.
    std::set<std::string> names;
    for (const auto& root : {std::optional<fs::path>(_base), _overlay}) {
        std::error_code error;
        if (!root || !fs::is_directory(*root / folder, error)) continue;
        for (const auto& entry : fs::directory_iterator(*root / folder)) {
            if (entry.is_directory() && !IsHidden(entry.path())) names.insert(entry.path().filename().string());
        }
    }
    return {names.begin(), names.end()};
}

}  // namespace velmora::pack
