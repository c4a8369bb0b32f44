// A one-line text field: a tap focuses it and puts the caret there, typed text and the editing keys change it, and
// Enter, or a tap elsewhere, ends the edit. It shows its text in one label, and a placeholder label while empty.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/life.h"
#include "platform/engine/pointer.h"
#include "platform/system/event.h"
#include "platform/ui/control.h"
#include "platform/ui/text_edit.h"
#include "platform/ui/validation.h"

namespace velmora::ui {

class Label;

class InputField : public Control, public engine::KeyboardHandler {
public:
    // With the text after each edit by the player.
    Event<void(std::string_view)> ValueChanged;
    // With the text, when the field loses the focus.
    Event<void(std::string_view)> EditEnded;

    // The label shows the text as typed: tags are not read in it.
    void SetTextLabel(Label& label);
    void SetPlaceholder(Label& placeholder);
    Label* TextLabel() const;
    Label* Placeholder() const;

    const std::string& Text() const { return _text; }
    // Raises nothing: only the player's edits do.
    void SetText(std::string_view text);
    // Zero for no limit.
    void SetCharacterLimit(std::size_t limit);
    void SetValidation(Validation validation);
    // Shows every character as a dot.
    void SetPassword(bool password);
    bool IsPassword() const { return _password; }
    void SetCaretColor(engine::Color color);

    bool IsFocused() const;
    void Activate();
    void Deactivate();
    std::size_t CaretIndex() const { return _edit.Caret(); }

    void OnClick(const engine::PointerEvent& event) override;
    void OnText(std::string_view text) override;
    void OnKey(std::string_view key) override;
    void OnFocusLost() override;

protected:
    void OnFrame() override;
    void OnHide() override;

private:
    void Edited(bool changed);
    void Refresh();
    void PlaceCaret();
    void RestartBlink();

    TextEdit _edit;
    std::string _text;
    bool _password = false;
    engine::Color _caretColor = engine::kBlack;
    engine::Ref<engine::Component> _label;
    engine::Ref<engine::Component> _placeholder;
    engine::Ref<engine::Object> _caret;
    double _blinkStart = 0;
};

}  // namespace velmora::ui
