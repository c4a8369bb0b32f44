// Splitting, trimming and comparing UTF-8 text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::text {

// Every piece between the separators, empty ones included, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);

// The piece that Split would put at `index`; empty when there is none.
std::string_view Piece(std::string_view text, char separator, std::size_t index);

// Without Unicode white space, or without the given ASCII characters, at either end.
std::string Trim(std::string_view text);
std::string Trim(std::string_view text, std::string_view characters);
bool IsBlank(std::string_view text);

std::string Lower(std::string_view text);
std::string Upper(std::string_view text);

// Trimmed and lower-cased: the form in which keywords are compared.
std::string Keyword(std::string_view text);

bool Contains(std::string_view text, std::string_view part);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

}  // namespace velmora::text
