/*
 * Turns the library's verdict after each character into the three break kinds used by the rest of
 * the typesetter. A break the library calls mandatory counts only after a line-break character, so
 * the end of the text adds none by itself.
 */
#include "platform/typesetting/line_breaks.h"

#include <linebreak.h>

#include "platform/text/utf8.h"

namespace velmora::typesetting {
namespace {

constexpr const char* kLanguage = "ru";

// The static local runs the library's setup on the first call only, before any text is analysed.
void InitialiseOnce() {
    static const bool initialised = [] {
        init_linebreak();
        return true;
    }();
    (void)initialised;
}

}  // namespace

std::vector<Break> LineBreaks(std::u32string_view text) {
    InitialiseOnce();
    const std::vector<utf32_t> characters(text.begin(), text.end());
    std::vector<char> found(characters.size());
    set_linebreaks_utf32(characters.data(), characters.size(), kLanguage, found.data());

    std::vector<Break> breaks(characters.size(), Break::kNone);
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        if (found[i] == LINEBREAK_ALLOWBREAK) breaks[i] = Break::kAllowed;
        // For "ab" a mandatory verdict after the "b" becomes kNone, while for "a\n" the one after
        // "\n" stays kMandatory.
        if (found[i] == LINEBREAK_MUSTBREAK) breaks[i] = IsLineBreak(text[i]) ? Break::kMandatory : Break::kNone;
    }
    return breaks;
}

bool IsLineBreak(char32_t character) {
    switch (character) {
        case U'\n':
        case U'\v':
        case U'\f':
        case U'\r':
        case U'\u0085':
        case U'\u2028':
        case U'\u2029':
            return true;
        default:
            return false;
    }
}

char32_t DrawnAs(char32_t character) {
    // A tab is a control character too, so it has to be answered before the test below, which
    // would drop it.
    if (character == U'\t') return U' ';
    return text::IsControl(character) || IsLineBreak(character) ? 0 : character;
}

}  // namespace velmora::typesetting
