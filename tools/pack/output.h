// The packer's output folder. New files wait beside their targets and replace them together once everything has been
// made, so a run that fails leaves the earlier output whole.
#pragma once

#include <filesystem>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::pack {

class Output {
public:
    Output() = default;
    // Removes whatever was staged and not committed.
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Where the new content of `target` is to be written, to replace it at Commit.
    std::filesystem::path Stage(const std::filesystem::path& target);
    // Stages a text file, unless `target` holds that text already.
    void StageText(const std::filesystem::path& target, std::string_view text);
    // A file that belongs to the output, staged or left as it is.
    void Keep(const std::filesystem::path& target);

    // Puts every staged file in its place, then removes the files in `folder` that were neither staged nor kept.
    // Returns how many files were replaced.
    int Commit(const std::filesystem::path& folder);

private:
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> _staged;
    std::set<std::filesystem::path> _kept;
};

}  // namespace velmora::pack
