/*
 * Splits, trims, changes case and replaces in UTF-8 text. Work that depends on character
 * properties decodes with TakeFirst, which shortens a local view until it is empty; work on
 * separators and substrings compares bytes. Piece returns a view into the caller's text, while the
 * functions that return strings make copies.
 */
#include "platform/text/strings.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace velmora::text {
namespace {

// An invalid byte comes out as the replacement character, three bytes long, so the result can
// outgrow the reservation.
std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) Append(result, map(TakeFirst(text)));
    return result;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    pieces.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1);
    for (;;) {
        const auto end = text.find(separator);
        // On the last round `end` is npos and the rest is taken whole; "a,,b" gives "a", "" and
        // "b", and an empty text one empty piece.
        pieces.emplace_back(text.substr(0, end));
        if (end == text.npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

// Drops `index` pieces from the front without building the others. For "a,b" index 1 gives "b",
// and index 2 finds no separator left and gives an empty view.
std::string_view Piece(std::string_view text, char separator, std::size_t index) {
    for (; index > 0; --index) {
        const auto end = text.find(separator);
        if (end == text.npos) return {};
        text.remove_prefix(end + 1);
    }
    return text.substr(0, text.find(separator));
}

std::string Trim(std::string_view text) {
    const char* begin = nullptr;
    const char* end = nullptr;
    while (!text.empty()) {
        // Taken before TakeFirst moves the view on, so that `begin` lands on the first character
        // kept and `end` just after the last one. Inner white space is passed over but stays
        // between them.
        const char* position = text.data();
        if (IsSpace(TakeFirst(text))) continue;
        if (!begin) begin = position;
        end = text.data();
    }
    return begin ? std::string(begin, end) : std::string();
}

std::string Trim(std::string_view text, std::string_view characters) {
    const auto first = text.find_first_not_of(characters);
    if (first == text.npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(characters) - first + 1));
}

bool IsBlank(std::string_view text) {
    while (!text.empty()) {
        if (!IsSpace(TakeFirst(text))) return false;
    }
    return true;
}

std::string Lower(std::string_view text) {
    return MapCharacters(text, ToLower);
}

std::string Upper(std::string_view text) {
    return MapCharacters(text, ToUpper);
}

std::string Keyword(std::string_view text) {
    return Lower(Trim(text));
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at 0 for ever without shortening the text.
    if (from.empty()) return std::string(text);
    std::string result;
    for (auto at = text.find(from); at != text.npos; at = text.find(from)) {
        // The search goes on behind the match, so inserted text is never searched: "aaa" with "aa"
        // replaced by "a" gives "aa".
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

}  // namespace velmora::text
