// The modal window that follows a web payment: waiting for the player, checking, paid or failed.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace velmora::ui {
class Label;
}

namespace velmora {

class WindowPaymentStatus : public engine::Component {
public:
    // `button` is the window's one button and `buttonText` its caption.
    WindowPaymentStatus(ui::Label& statusText, ui::Label& buttonText, engine::Object& button)
        : _statusText(&statusText), _buttonText(&buttonText), _button(&button) {}

    // "wait", "accepting", "succeeded" or "canceled"; any other status only shows the button.
    void SetPaymentStatus(std::string_view status);
    // The player gives up waiting: the pending payment's record goes, though the payment is still followed.
    void CloseWindow();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    ui::Label* _statusText;
    ui::Label* _buttonText;
    engine::Object* _button;
};

}  // namespace velmora
