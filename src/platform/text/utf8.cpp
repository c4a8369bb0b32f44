/*
 * Converts between UTF-8 and code points and classifies single characters with utf8proc. Decode
 * and Encode loop over TakeFirst and Append, which handle ASCII themselves and leave longer
 * sequences to the library.
 */
#include "platform/text/utf8.h"

#include <utf8proc.h>

namespace velmora::text {
namespace {

constexpr char32_t kFirstBeyondAscii = 0x80;

// Relies on utf8proc numbering related categories in sequence: LU to LO are the letters, ZS to ZP
// the separators.
bool HasCategory(char32_t character, utf8proc_category_t first, utf8proc_category_t last) {
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(character));
    return category >= first && category <= last;
}

}  // namespace

// Reads the first byte unchecked, so the text must not be empty.
char32_t TakeFirst(std::string_view& text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_int32_t character = bytes[0];
    const auto length = bytes[0] < kFirstBeyondAscii ? 1 : utf8proc_iterate(bytes, std::ssize(text), &character);
    // A failed decode still consumes one byte, so loops that run until the text is empty end. A
    // lone 0xC3 before "(" gives the replacement character, then "(".
    text.remove_prefix(length > 0 ? length : 1);
    return length > 0 ? static_cast<char32_t>(character) : kReplacementCharacter;
}

void Append(std::string& text, char32_t character) {
    if (character < kFirstBeyondAscii) return text.push_back(static_cast<char>(character));
    utf8proc_uint8_t bytes[4];
    // Up to four bytes are written: U+00E9 becomes C3 A9. A value beyond Unicode has length 0 and
    // appends nothing.
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes);
    text.append(reinterpret_cast<const char*>(bytes), length);
}

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters.push_back(TakeFirst(text));
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) Append(text, character);
    return text;
}

bool IsLetter(char32_t character) {
    return HasCategory(character, UTF8PROC_CATEGORY_LU, UTF8PROC_CATEGORY_LO);
}

bool IsSpace(char32_t character) {
    // Tab to carriage return are control characters by category, so the separator test below would
    // miss them; U+0085 is named for the same reason.
    if (character < kFirstBeyondAscii) return character == ' ' || (character >= '\t' && character <= '\r');
    return character == U'\x85' || HasCategory(character, UTF8PROC_CATEGORY_ZS, UTF8PROC_CATEGORY_ZP);
}

bool IsControl(char32_t character) {
    return HasCategory(character, UTF8PROC_CATEGORY_CC, UTF8PROC_CATEGORY_CC);
}

char32_t ToLower(char32_t character) {
    if (character < kFirstBeyondAscii) return character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character;
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(character)));
}

char32_t ToUpper(char32_t character) {
    // Maps one character to one, so an upper-case form of several letters cannot result.
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(character)));
}

}  // namespace velmora::text
