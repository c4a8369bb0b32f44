// The text of an input field and its caret, as its editing keys change them. Characters are code points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/validation.h"

namespace velmora::ui {

class TextEdit {
public:
    const std::u32string& Characters() const { return _characters; }
    std::string Text() const;
    // Puts the caret at the end.
    void SetText(std::string_view text);
    std::size_t Caret() const { return _caret; }
    void SetCaret(std::size_t caret);

    void SetLimit(std::size_t limit) { _limit = limit; }
    void SetValidation(Validation validation) { _validation = validation; }

    // Each returns whether the text changed. Typed text goes in character by character, each checked where it lands;
    // control characters and what the limit or the validation refuses are left out.
    bool Type(std::string_view text);
    bool Backspace();
    bool Delete();
    void Left();
    void Right();
    void Home() { _caret = 0; }
    void End() { _caret = _characters.size(); }

private:
    std::u32string _characters;
    std::size_t _caret = 0;
    // Zero for none.
    std::size_t _limit = 0;
    Validation _validation = Validation::kNone;
};

}  // namespace velmora::ui
