/*
 * Edits a string of code points around a caret that stays between 0 and the string's length, which
 * the inserts and erases rely on. Typed text passes the validation; SetText applies the limit
 * alone.
 */
#include "platform/ui/text_edit.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace velmora::ui {

std::string TextEdit::Text() const {
    return text::Encode(_characters);
}

void TextEdit::SetText(std::string_view text) {
    _characters = text::Decode(text);
    if (_limit > 0 && _characters.size() > _limit) _characters.resize(_limit);
    // Set after the cut, or the caret could stand past the end.
    _caret = _characters.size();
}

void TextEdit::SetCaret(std::size_t caret) {
    _caret = std::min(caret, _characters.size());
}

bool TextEdit::Type(std::string_view text) {
    bool changed = false;
    while (!text.empty()) {
        const char32_t character = text::TakeFirst(text);
        if (text::IsControl(character)) continue;
        // Once full, nothing later in the text can fit either, so this stops instead of skipping.
        if (_limit > 0 && _characters.size() >= _limit) break;
        // Sees the characters inserted so far: "ann" typed into an empty name field becomes "Ann".
        const std::optional<char32_t> accepted = Validate(_validation, _characters, _caret, character);
        if (!accepted) continue;
        _characters.insert(_caret, 1, *accepted);
        ++_caret;
        changed = true;
    }
    return changed;
}

bool TextEdit::Backspace() {
    if (_caret == 0) return false;
    _characters.erase(--_caret, 1);
    return true;
}

bool TextEdit::Delete() {
    if (_caret >= _characters.size()) return false;
    _characters.erase(_caret, 1);
    return true;
}

void TextEdit::Left() {
    if (_caret > 0) --_caret;
}

void TextEdit::Right() {
    if (_caret < _characters.size()) ++_caret;
}

}  // namespace velmora::ui
