// Digests of source files, remembered by size and time of change, so that a run over unchanged sources reads none of
// them.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace velmora::pack {

class SourceDigests {
public:
    // A missing or unreadable memory file only means that every digest is computed again.
    explicit SourceDigests(std::filesystem::path memoryFile);

    // Hexadecimal. Safe from several threads at once.
    std::string Of(const std::filesystem::path& file);

    // Writes the memory file, whole, when it changed.
    void Save();

private:
    struct Known {
        std::uintmax_t size = 0;
        std::int64_t changed = 0;
        std::string digest;
        // Files that this run did not ask about are forgotten.
        bool asked = false;
    };

    std::filesystem::path _memoryFile;
    std::mutex _mutex;
    std::map<std::string, Known> _known;
    bool _modified = false;
};

}  // namespace velmora::pack
