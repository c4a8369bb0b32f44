/*
 * Decides whether one typed character may go in at the caret, and in which case. Validate picks
 * the rule; the name rule looks only at the neighbours of the caret and for an earlier apostrophe,
 * and never changes the text already there.
 */
#include "platform/ui/validation.h"

#include "platform/text/utf8.h"

namespace velmora::ui {
namespace {

constexpr char32_t kApostrophe = U'\'';

bool IsSeparator(char32_t character) {
    return character == U' ' || character == U'-' || character == kApostrophe;
}

std::optional<char32_t> ValidateName(std::u32string_view text, std::size_t caret, char32_t character) {
    // Zero stands for no neighbour; it is not a separator, so a space at the end of "Ann" is
    // accepted.
    const char32_t before = caret > 0 ? text[caret - 1] : 0;
    const char32_t after = caret < text.size() ? text[caret] : 0;
    if (text::IsLetter(character)) {
        const bool startsWord = caret == 0 || before == U' ' || before == U'-';
        if (startsWord) return text::ToUpper(character);
        // The case is kept as typed here, so both "O'Neil" and "D'or" can be entered.
        if (before == kApostrophe) return character;
        return text::ToLower(character);
    }
    if (!IsSeparator(character)) return std::nullopt;
    if (caret == 0 || IsSeparator(before) || IsSeparator(after)) return std::nullopt;
    if (character == kApostrophe && text.find(kApostrophe) != std::u32string_view::npos) return std::nullopt;
    return character;
}

bool IsAsciiLetterOrDigit(char32_t character) {
    return (character >= U'A' && character <= U'Z') || (character >= U'a' && character <= U'z') ||
           (character >= U'0' && character <= U'9');
}

}  // namespace

std::optional<char32_t> Validate(Validation validation, std::u32string_view text, std::size_t caret,
                                 char32_t character) {
    // Keeps the name rule's look at the character before the caret inside the text.
    if (caret > text.size()) caret = text.size();
    switch (validation) {
        case Validation::kNone:
            return character;
        case Validation::kName:
            return ValidateName(text, caret, character);
        case Validation::kAlphanumeric:
            if (IsAsciiLetterOrDigit(character)) return character;
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace velmora::ui
