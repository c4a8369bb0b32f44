// Writing a file so that a reader sees the old one or the new one, never a part.
#pragma once

#include <filesystem>
#include <string_view>

namespace velmora::pack {

// Throws a PackError when the file cannot be written.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace velmora::pack
