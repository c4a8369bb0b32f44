// Values of the cloud record as the start-up reads them from a snapshot: the raw JSON text parsed, with a default,
// and a log line naming the path when a value that a complete record holds is missing or unreadable.
#pragma once

#include <string_view>

#include "core/record.h"

namespace velmora::record {

int ReadInt(const Path& path, int fallback);
bool ReadBool(const Path& path, bool fallback);
// The same for a value that may well be absent: no log line then.
int ReadIntOr(const Path& path, int fallback);
// Milliseconds since 1970, or nothing when absent or unreadable.
std::optional<std::uint64_t> ReadMilliseconds(const Path& path);

}  // namespace velmora::record
