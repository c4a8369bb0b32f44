// The whole run of the packer: story folders and built-in assets in, bundles, bundle lists, catalogue and built-in
// resources out.
#pragma once

#include <filesystem>
#include <optional>

namespace velmora::pack {

struct Options {
    // Holds one folder per story, named by its number.
    std::filesystem::path stories;
    // The app's own assets.
    std::filesystem::path assets;
    std::filesystem::path output;
    // A second tree shaped like `stories` whose files are added to or replace those of the first.
    std::optional<std::filesystem::path> overlay;
};

struct Summary {
    int bundles = 0;
    int filesWritten = 0;
};

// Checks everything before it writes anything, and throws a PackError (or a filesystem error) on the first fault.
Summary Pack(const Options& options);

}  // namespace velmora::pack
