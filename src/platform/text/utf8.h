// UTF-8 and the properties of single characters. A byte that is not valid UTF-8 reads as the replacement character.
#pragma once

#include <string>
#include <string_view>

namespace velmora::text {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Removes the first character of a text that is not empty, and returns it.
char32_t TakeFirst(std::string_view& text);
void Append(std::string& text, char32_t character);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

bool IsLetter(char32_t character);
bool IsSpace(char32_t character);
bool IsControl(char32_t character);
char32_t ToLower(char32_t character);
char32_t ToUpper(char32_t character);

}  // namespace velmora::text
