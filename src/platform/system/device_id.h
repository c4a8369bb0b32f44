// This device's own identifier, which the guest account is derived from.
#pragma once

#include <filesystem>
#include <string>

namespace velmora::device_id {

// 32 lower-case hexadecimal digits, made once from the system's cryptographic source and kept, readable by the user
// alone, in `folder` (the data folder in the game). A kept id that is damaged is logged and replaced. When the id
// cannot be kept, that is logged and a new one is returned for this run.
std::string Get(const std::filesystem::path& folder);

}  // namespace velmora::device_id
