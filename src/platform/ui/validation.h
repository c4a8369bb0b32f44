// What an input field lets the player type, one character at a time, where the caret stands.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmora::ui {

enum class Validation {
    kNone,
    // A person's name in any alphabet: letters, with single spaces and hyphens and at most one apostrophe between
    // them, never at the start or next to each other. Each word starts with a capital and goes on in small letters,
    // except that a capital may follow the apostrophe.
    kName,
    // The Latin letters and the digits 0 to 9 alone.
    kAlphanumeric,
};

// The character that typing `character` before position `caret` of `text` puts there (a letter's case may change),
// or nothing when the rule refuses it.
std::optional<char32_t> Validate(Validation validation, std::u32string_view text, std::size_t caret,
                                 char32_t character);

}  // namespace velmora::ui
