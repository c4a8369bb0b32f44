// A folder of sources, with an optional second folder of the same shape laid over it whose files are added to or
// replace the first's. Paths inside it are relative and "/"-separated.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::pack {

class SourceTree {
public:
    explicit SourceTree(std::filesystem::path base, std::optional<std::filesystem::path> overlay = std::nullopt);

    // Every file below `folder`, keyed by its path relative to `folder`. Files whose names begin with "." are left out.
    std::map<std::string, std::filesystem::path> Files(std::string_view folder) const;
    std::optional<std::filesystem::path> File(std::string_view path) const;
    // The names of the folders directly inside `folder`, in either tree.
    std::vector<std::string> Folders(std::string_view folder) const;

    // Where `path` lies in the first tree, for messages.
    std::filesystem::path Where(std::string_view path) const { return _base / path; }

private:
    std::filesystem::path _base;
    std::optional<std::filesystem::path> _overlay;
};

}  // namespace velmora::pack
