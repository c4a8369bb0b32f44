// The e-mail window: sign in, or register when the confirmation is filled, or, in link mode, link an e-mail to the
// signed-in account. It holds no account logic; the sign-in service answers through the bus.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/ui/sprite.h"

namespace velmora {

namespace ui {
class Button;
class Image;
class InputField;
class Label;
class WebView;
}  // namespace ui

class SignInEmail_Window : public engine::Component {
public:
    struct Parts {
        ui::InputField* emailInputField;
        ui::InputField* passwordInputField;
        ui::InputField* confirmPasswordInputField;
        ui::Button* submitButton;
        ui::Label* submitButtonText;
        ui::Label* errorText;
        ui::Button* buttonEye;
        ui::Image* eyeIconImage;
        ui::Sprite eyeOpenSprite;
        ui::Sprite eyeClosedSprite;
        ui::Button* buttonClose;
        // Absent where no password can be forgotten yet, as on the page that links an e-mail.
        ui::Button* buttonForgotPassword = nullptr;
        // The submit caption while the window links; sign-in mode sets its own.
        std::string linkCaption;
        // The window's heading, with its texts in the two modes; none where one window does one thing.
        ui::Label* heading = nullptr;
        std::string signInHeading;
        std::string linkHeading;
    };
    explicit SignInEmail_Window(Parts parts);

    void CloseWindow();
    void SetErrorText(std::string_view errorText);
    void SetLink(bool value);
    void ValidateForm();
    void OnSubmitButtonClick();
    void CloseWindowButtonClick();
    void TogglePasswordVisibility();
    void OnForgotPasswordButtonClick();
    void OpenWindowResetPassword(std::string_view email);
    void CloseWindowResetPassword();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    ui::InputField* _emailInputField;
    ui::InputField* _passwordInputField;
    ui::InputField* _confirmPasswordInputField;
    ui::Button* _submitButton;
    ui::Label* _submitButtonText;
    ui::Label* _errorText;
    ui::Button* _buttonEye;
    ui::Image* _eyeIconImage;
    ui::Sprite _eyeOpenSprite;
    ui::Sprite _eyeClosedSprite;
    ui::Button* _buttonClose;
    ui::Button* _buttonForgotPassword;
    std::string _linkCaption;
    ui::Label* _heading;
    std::string _signInHeading;
    std::string _linkHeading;
    engine::Ref<ui::WebView> _resetPageView;
    bool _isPasswordHidden = true;
    bool _isLink = false;
};

}  // namespace velmora
