/*
 * Turns taps, typed text and keys into edits of `_edit`, and shows the result in a label with a
 * blinking caret. A player's edit goes through Edited, which copies the text to `_text`, refreshes
 * the view and raises ValueChanged; moving the caret refreshes without raising. Focus is kept by
 * engine::input, so the field asks there whether it has it.
 */
#include "platform/ui/input_field.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_stdinc.h>

#include <cmath>
#include <memory>

#include "platform/engine/input.h"
#include "platform/engine/renderer.h"
#include "platform/engine/stage.h"
#include "platform/engine/time.h"
#include "platform/typesetting/caret.h"
#include "platform/ui/label.h"

namespace velmora::ui {
namespace {

constexpr char32_t kPasswordDot = U'•';
constexpr float kCaretWidth = 4;
// Seconds shown, then as many hidden.
constexpr double kBlinkSeconds = 0.5;

// The caret's bar. PlaceCaret sets `shown`, so Draw needs to know nothing of focus or time.
class CaretMark : public engine::Graphic {
public:
    engine::Color color = engine::kBlack;
    bool shown = false;

    void Draw(const engine::DrawState& state) override {
        if (!shown) return;
        engine::Color tint = color;
        tint.a *= state.alpha;
        engine::renderer::Fill(CanvasRect(), tint);
    }
};

std::string Clipboard() {
    if (!SDL_HasClipboardText()) return {};
    // SDL hands over a string that must be given back with SDL_free, which the unique_ptr does on
    // every way out.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? std::string(text.get()) : std::string();
}

}  // namespace

Label* InputField::TextLabel() const {
    return dynamic_cast<Label*>(_label.Get());
}

Label* InputField::Placeholder() const {
    return dynamic_cast<Label*>(_placeholder.Get());
}

void InputField::SetTextLabel(Label& label) {
    _label = label.Weak();
    // With tags read, the shown characters would no longer match the indices of `_edit`, and the
    // caret would land wrong.
    label.SetRichText(false);
    label.SetMask(_password ? kPasswordDot : typesetting::kNoMask);
    if (_caret) _caret->Destroy();
    engine::Object& caret = label.Owner().AddChild("Caret");
    caret.Transform().Place({0, 1}, {0, 0}, {kCaretWidth, 0}, {0, 1});
    caret.Add<CaretMark>().color = _caretColor;
    _caret = caret.Weak();
    Refresh();
}

void InputField::SetPlaceholder(Label& placeholder) {
    _placeholder = placeholder.Weak();
    Refresh();
}

void InputField::SetText(std::string_view text) {
    _edit.SetText(text);
    // Read back from `_edit` rather than copied from the argument, so that the shown text and the
    // caret's index belong to the same string.
    _text = _edit.Text();
    Refresh();
}

void InputField::SetCharacterLimit(std::size_t limit) {
    _edit.SetLimit(limit);
}

void InputField::SetValidation(Validation validation) {
    _edit.SetValidation(validation);
}

void InputField::SetPassword(bool password) {
    _password = password;
    if (Label* label = TextLabel()) label->SetMask(password ? kPasswordDot : typesetting::kNoMask);
    Refresh();
}

void InputField::SetCaretColor(engine::Color color) {
    _caretColor = color;
    if (_caret)
        if (auto* mark = _caret->Get<CaretMark>()) mark->color = color;
    engine::Stage::Get().MarkChanged();
}

bool InputField::IsFocused() const {
    return engine::input::Focused() == this;
}

void InputField::Activate() {
    if (!IsInteractable()) return;
    engine::input::Focus(this);
    RestartBlink();
}

void InputField::Deactivate() {
    // Checked first, so that hiding one field does not take the focus from another.
    if (IsFocused()) engine::input::Focus(nullptr);
}

void InputField::OnClick(const engine::PointerEvent& event) {
    if (!IsInteractable()) return;
    if (Label* label = TextLabel()) {
        const engine::Rect rect = label->CanvasRect();
        const engine::Vec2 size = label->Transform().Size();
        // The layout is in the label's own units, the tap in canvas units: at a stretch of 1.5, a
        // tap 150 from the left edge lies at 100.
        const float stretch = size.x > 0 ? rect.width / size.x : 1;
        const float x = (event.position.x - rect.x) / stretch, y = (rect.Top() - event.position.y) / stretch;
        _edit.SetCaret(typesetting::IndexAt(*label->CurrentLayout(), x, y));
    }
    Activate();
    Refresh();
}

void InputField::OnText(std::string_view text) {
    Edited(_edit.Type(text));
}

void InputField::OnKey(std::string_view key) {
    if (key == "Backspace") {
        Edited(_edit.Backspace());
    } else if (key == "Delete") {
        Edited(_edit.Delete());
    } else if (key == "Left") {
        _edit.Left();
    } else if (key == "Right") {
        _edit.Right();
    } else if (key == "Home") {
        _edit.Home();
    } else if (key == "End") {
        _edit.End();
    } else if (key == "Paste") {
        Edited(_edit.Type(Clipboard()));
    } else if (key == "Enter" || key == "Escape") {
        // The closing refresh and EditEnded belong to OnFocusLost, so the steps below are skipped.
        Deactivate();
        return;
    }
    RestartBlink();
    Refresh();
}

void InputField::OnFocusLost() {
    Refresh();
    EditEnded(_text);
}

void InputField::OnHide() {
    Deactivate();
}

void InputField::Edited(bool changed) {
    // Even an edit that changes nothing restarts the blink, so the caret stays in view while the
    // player types.
    RestartBlink();
    if (!changed) return;
    _text = _edit.Text();
    Refresh();
    ValueChanged(_text);
}

void InputField::RestartBlink() {
    _blinkStart = engine::time::RealNow();
}

void InputField::Refresh() {
    if (Label* label = TextLabel()) label->SetText(_text);
    if (Label* placeholder = Placeholder()) {
        engine::Object& object = placeholder->Owner();
        if (object.IsActiveSelf() != _text.empty()) object.SetActive(_text.empty());
    }
    // Comes after SetText, since the caret is placed by the layout of the label's new text.
    PlaceCaret();
    engine::Stage::Get().MarkChanged();
}

void InputField::PlaceCaret() {
    Label* label = TextLabel();
    engine::Object* caret = _caret.Get();
    if (!label || !caret) return;
    const typesetting::Caret place = typesetting::CaretAt(*label->CurrentLayout(), _edit.Caret());
    caret->Transform().SetAnchoredPosition({place.x, -place.top});
    caret->Transform().SetSizeDelta({kCaretWidth, place.bottom - place.top});
    if (auto* mark = caret->Get<CaretMark>()) {
        // Shown in the first half of each one-second cycle: 1.2 seconds after a restart leaves
        // 0.2, shown; 0.7 is hidden.
        const bool shown =
            IsFocused() && std::fmod(engine::time::RealNow() - _blinkStart, 2 * kBlinkSeconds) < kBlinkSeconds;
        if (shown != mark->shown) {
            mark->shown = shown;
            engine::Stage::Get().MarkChanged();
        }
    }
}

void InputField::OnFrame() {
    // Keeps the blink going and follows a label whose layout has changed.
    PlaceCaret();
}

}  // namespace velmora::ui
