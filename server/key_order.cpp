/*
 * Reads a key as a 64-bit whole number, refusing spellings that are not canonical before the
 * conversion.
 */
#include "server/key_order.h"

#include <charconv>

namespace velmora::server {

std::optional<std::int64_t> WholeNumberKey(std::string_view key) {
    const std::string_view digits = key.starts_with('-') ? key.substr(1) : key;
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0') || key == "-0") return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // Overflow sets the error; "12a" converts but stops short of the end.
    if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return value;
}

}  // namespace velmora::server
