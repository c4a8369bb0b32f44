// The box of a choice's buttons. It makes one button for each option the interpreter sends, sized by the number of
// lines of its text; fades them in one after another once the choice's message has shown, and out in reverse order
// when it hides; shuffles them for a "random" choice; and passes the countdown's press to the first button the
// player can pay for. The message window decides when.
//
// A choice takes one pick: the box opens when the last button has faded in, which also answers the choice's
// message, and closes at the first press. A countdown that runs out earlier waits for the box to open.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/tween.h"

namespace velmora {

class ChoiceButton;
class ChoicePick;
namespace ui {
class Label;
}

class ChoiceButtons_Manager : public engine::Component {
public:
    // Builds the look of one button under `parent`, as the button expects it (see ChoiceButton).
    using ButtonTemplate = std::function<engine::Object&(engine::Object& parent)>;
    struct Parts {
        // Holds the buttons, with a vertical layout and a canvas group.
        engine::Object* buttonsBox;
        ButtonTemplate buttonChoiceTemplate;
        ui::Label* bufferText;  // never shown: option texts are measured here
    };
    explicit ChoiceButtons_Manager(Parts parts);

    static constexpr float TIME_ANIMATION = 0.1f;
    // The text, price and icon of a button that cannot be pressed stop at this alpha.
    static constexpr float kDisabledAlpha = 0.5f;

    void CreateChoiceButton(std::string_view number, std::string_view text, std::string_view cost, int scriptLine,
                            bool isInteractable);
    void VisibleButtons();
    void HideButtons();
    void ShuffleButtons();
    void EndMessageHide();
    void AutoClickChoiceButton(int position);

    // In the order shown.
    std::vector<ChoiceButton*> Buttons() const;
    bool IsOpen() const;
    float ButtonWidth() const { return _buttonWidth; }
    float ButtonHeight() const { return _buttonHeight; }

protected:
    void OnCreate() override;

private:
    engine::Routine IVisibleButtons();
    engine::Routine IHideButtons();
    // Weak, for the routines that outlast a frame.
    std::vector<engine::Ref<ChoiceButton>> ButtonRefs() const;
    // Fades the button's picture to 1 or 0 and its texts and icon to `alpha`; `_imageFade` ends with the picture.
    void FadeButton(ChoiceButton& button, float imageAlpha, float alpha);

    engine::Object* _buttonsBox;
    ButtonTemplate _buttonChoiceTemplate;
    ui::Label* _bufferText;
    float _buttonWidth = 0;
    float _buttonHeight = 0;
    bool _messageIsHide = false;
    std::shared_ptr<ChoicePick> _pick;
    std::optional<int> _heldAutoClick;
    engine::Tween _imageFade;
    engine::Ref<engine::Routine> _visibleRoutine;
};

}  // namespace velmora
