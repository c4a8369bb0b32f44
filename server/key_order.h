// The order of an object's keys in every answer: keys that are whole numbers first, by value, then the others by
// their UTF-8 bytes. A whole number is written in decimal without a plus sign or leading zeros and fits in 64 bits
// ("-7", "0", "12"; not "07" or "+1").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::server {

std::optional<std::int64_t> WholeNumberKey(std::string_view key);

// A key with its number worked out once, for sorting many.
struct OrderedKey {
    explicit OrderedKey(std::string_view key) : text(key), number(WholeNumberKey(key)) {}

    std::string_view text;
    std::optional<std::int64_t> number;

    friend bool operator<(const OrderedKey& first, const OrderedKey& second) {
        if (first.number && second.number) return *first.number < *second.number;
        if (first.number || second.number) return first.number.has_value();
        return first.text < second.text;
    }
    friend bool operator==(const OrderedKey& first, const OrderedKey& second) { return first.text == second.text; }
};

}  // namespace velmora::server
