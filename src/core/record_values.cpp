/*
 * Parses the raw JSON of one value per call, taken through Read from the snapshot in memory, so
 * nothing here waits for the database.
 */
#include "core/record_values.h"

#include "platform/system/log.h"
#include "platform/text/numbers.h"

namespace velmora::record {
namespace {

void Missing(const Path& path, std::string_view fallback) {
    log::Warning("Record of {}: {} is missing or unreadable; {} is used", Data_Main::UID, path.Text(), fallback);
}

}  // namespace

int ReadInt(const Path& path, int fallback) {
    const services::Snapshot value = Read(path);
    // A missing value and an unparsable one end alike: logged, then replaced by the fallback.
    if (const auto number = text::ToInt(value.RawJson()); value.Exists() && number) return *number;
    Missing(path, std::to_string(fallback));
    return fallback;
}

bool ReadBool(const Path& path, bool fallback) {
    // Only the exact texts true and false count; a stored 1 takes the fallback.
    const std::string raw = Read(path).RawJson();
    if (raw == "true") return true;
    if (raw == "false") return false;
    Missing(path, fallback ? "true" : "false");
    return fallback;
}

int ReadIntOr(const Path& path, int fallback) {
    const services::Snapshot value = Read(path);
    // Absence returns quietly; a value that is present but not a number is still logged.
    if (!value.Exists()) return fallback;
    if (const auto number = text::ToInt(value.RawJson())) return *number;
    Missing(path, std::to_string(fallback));
    return fallback;
}

std::optional<std::uint64_t> ReadMilliseconds(const Path& path) {
    const services::Snapshot value = Read(path);
    if (!value.Exists()) return std::nullopt;
    return text::ToUInt64(value.RawJson());
}

}  // namespace velmora::record
