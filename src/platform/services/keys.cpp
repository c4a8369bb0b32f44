#include "platform/services/keys.h"

#include <charconv>

#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace velmora::services {

bool IsValidKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char character : key) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7F) return false;
        if (std::string_view(".#$[]/").find(character) != std::string_view::npos) return false;
    }
    // Decoding turns a malformed sequence into the replacement character, so the text comes back changed.
    return text::Encode(text::Decode(key)) == key;
}

std::optional<std::vector<std::string>> SplitPath(std::string_view path) {
    std::vector<std::string> keys = text::Split(path, '/');
    for (const std::string& key : keys) {
        if (!IsValidKey(key)) return std::nullopt;
    }
    return keys;
}

std::optional<long long> WholeNumberKey(std::string_view key) {
    const std::string_view digits = key.starts_with('-') ? key.substr(1) : key;
    if (digits.empty() || (digits.front() == '0' && (digits.size() > 1 || digits.size() < key.size()))) {
        return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return value;
}

bool KeyLess(std::string_view a, std::string_view b) {
    const auto first = WholeNumberKey(a);
    const auto second = WholeNumberKey(b);
    if (first && second) return *first < *second;
    if (first || second) return first.has_value();
    return a < b;
}

}  // namespace velmora::services
