// One option of a choice: free, priced in feathers, or gated on a story stat; or the done button of a question. A
// press plays a short punch, records the pick, pays, saves, points the interpreter at the option's target line and
// moves the story on.
//
// The button's object is made by the choice box from its template: its own image and button; child 0 the option's
// label; child 1 the cost panel, whose child 0 is the cost icon and child 1 the cost label.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/tween.h"

namespace velmora {

class ChoicePick;
class Data_Seria;
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

class ChoiceButton : public engine::Component {
public:
    explicit ChoiceButton(std::shared_ptr<ChoicePick> pick) : _pick(std::move(pick)) {}

    static constexpr float kPressScale = 0.95f;
    static constexpr float kPressSeconds = 0.1f;

    // Answers the button's `CreateChoiceButton` with `OperationComplete`.
    void Init(std::string_view number, std::string_view text, int scriptLine, std::string_view cost);
    void ButtonClick();
    // The done button: taken once, and only while the question's field holds an answer.
    void ButtonClick_Question();
    void DeleteButton(std::string_view number);

    // Pressable by the player's hand.
    bool IsPressable() const { return _isPressable; }
    // The countdown ignores stat gates, but never spends feathers the player does not have.
    bool CanPay() const;
    const std::string& Number() const { return _number; }
    ui::Image* ButtonImage() const { return _buttonImage; }
    ui::Label* ButtonText() const { return _buttonText; }
    ui::Label* CostText() const { return _costText; }
    ui::Image* CostImage() const { return _costImage; }

protected:
    void OnCreate() override;

private:
    void Pick();
    void SetCostLayout(float buttonWidth);

    std::shared_ptr<ChoicePick> _pick;
    engine::Ref<Data_Seria> _data;
    ui::Image* _buttonImage = nullptr;
    ui::Button* _button = nullptr;
    ui::Label* _buttonText = nullptr;
    engine::Object* _costPanel = nullptr;
    ui::Image* _costImage = nullptr;
    ui::Label* _costText = nullptr;
    std::string _number;
    int _scriptLine = -1;
    std::string _questionType;
    bool _isDoneButton = false;
    bool _isBuy = false;
    int _price = 0;
    bool _isPressable = true;
    bool _isClicked = false;
    engine::Tween _press;
};

}  // namespace velmora
