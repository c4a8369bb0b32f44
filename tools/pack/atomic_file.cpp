/*
 * Writes the bytes to a file beside the target and then renames it over the target.
 */
#include "pack/atomic_file.h"

#include <fstream>

#include "pack/pack_error.h"

namespace velmora::pack {

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path temporary = file;
    temporary += ".new";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A file that did not open fails here too.
        if (!stream.flush()) throw PackError(temporary.string() + ": cannot be written");
    }
    // The block above has closed the stream by now, so the rename moves a finished file.
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) throw PackError(file.string() + ": " + error.message());
}

}  // namespace velmora::pack
