// Where a line may or must end, by the Unicode line-breaking rules.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora::typesetting {

enum class Break : std::uint8_t { kNone, kAllowed, kMandatory };

// The break after each character. The end of the text is no break of its own: it is mandatory only after a line-break
// character, so that a text ending in "\n" has an empty last line.
std::vector<Break> LineBreaks(std::u32string_view text);

// A character that ends its line: line feed, carriage return, the separators and their kin.
bool IsLineBreak(char32_t character);

// The character drawn for one of the text; none (0) for a line break or another control character.
char32_t DrawnAs(char32_t character);

}  // namespace velmora::typesetting
