/*
 * Gives this device a random id that stays the same between launches, by keeping it in a file and
 * making a new one when that file is missing or malformed.
 */
#include "platform/system/device_id.h"

#include <fstream>
#include <iterator>

#include "platform/system/data_folders.h"
#include "platform/system/log.h"
#include "platform/text/encodings.h"
#include "platform/text/strings.h"

namespace velmora::device_id {
namespace {

constexpr const char* kFileName = "device_id";
constexpr std::size_t kRandomBytes = 16;

bool IsId(std::string_view text) {
    // 16 random bytes make 32 hex digits, lower case only.
    return text.size() == 2 * kRandomBytes && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

std::string Get(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    if (std::ifstream input(file, std::ios::binary); input) {
        // Trimmed because the file is written with a line break at its end.
        const std::string kept = text::Trim(std::string(std::istreambuf_iterator<char>(input), {}));
        if (IsId(kept)) return kept;
        log::Warning("{}: not a device id; a new one replaces it", file.string());
    }
    std::string id = text::Hex(text::SecureRandomBytes(kRandomBytes));
    // If saving fails the new id is returned all the same, and the next call makes another.
    data_folders::ReplaceFile(file, id + '\n', data_folders::Access::kOwnerOnly);
    return id;
}

}  // namespace velmora::device_id
