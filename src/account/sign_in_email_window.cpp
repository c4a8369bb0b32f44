/*
 * Runs one form that serves three actions: sign in, register and link. Each edit passes through
 * ValidateForm, which sets the caption, the error and whether the submit button can be pressed; a
 * submit then picks its event from the link flag and from whether the confirmation is filled.
 * Answers come back over the bus to SetErrorText and CloseWindow. The password reset page is a
 * separate stage object that this window opens, listens to and closes.
 */
#include "account/sign_in_email_window.h"

#include "account/derived_credentials.h"
#include "account/email_form.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "platform/engine/stage.h"
#include "platform/system/log.h"
#include "platform/text/encodings.h"
#include "platform/text/strings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/web_view.h"

namespace velmora {

// The forgot-password button, the eye image and the heading may be null and are tested before use.
// The other pointers are used without a test, so they must be set and must stay valid as long as
// the window.
SignInEmail_Window::SignInEmail_Window(Parts parts)
    : _emailInputField(parts.emailInputField),
      _passwordInputField(parts.passwordInputField),
      _confirmPasswordInputField(parts.confirmPasswordInputField),
      _submitButton(parts.submitButton),
      _submitButtonText(parts.submitButtonText),
      _errorText(parts.errorText),
      _buttonEye(parts.buttonEye),
      _eyeIconImage(parts.eyeIconImage),
      _eyeOpenSprite(std::move(parts.eyeOpenSprite)),
      _eyeClosedSprite(std::move(parts.eyeClosedSprite)),
      _buttonClose(parts.buttonClose),
      _buttonForgotPassword(parts.buttonForgotPassword),
      _linkCaption(std::move(parts.linkCaption)),
      _heading(parts.heading),
      _signInHeading(std::move(parts.signInHeading)),
      _linkHeading(std::move(parts.linkHeading)) {}

// The bus is joined here and not with the clicks in OnFirstFrame, so that a mode set before the
// first frame is not lost.
void SignInEmail_Window::OnCreate() {
    Subscribe(Events_Manager::CloseAuthWindow, &SignInEmail_Window::CloseWindow);
    Subscribe(Events_Manager::SetAuthErrorText, &SignInEmail_Window::SetErrorText);
    Subscribe(Events_Manager::SetLinkStatusForEmail, &SignInEmail_Window::SetLink);
}

void SignInEmail_Window::OnFirstFrame() {
    _passwordInputField->SetPassword(true);
    _confirmPasswordInputField->SetPassword(true);
    for (ui::InputField* field : {_emailInputField, _passwordInputField, _confirmPasswordInputField})
        Subscribe(field->ValueChanged, [this](std::string_view) { ValidateForm(); });
    Subscribe(_submitButton->Clicked, &SignInEmail_Window::OnSubmitButtonClick);
    Subscribe(_buttonClose->Clicked, &SignInEmail_Window::CloseWindowButtonClick);
    Subscribe(_buttonEye->Clicked, &SignInEmail_Window::TogglePasswordVisibility);
    if (_buttonForgotPassword)
        Subscribe(_buttonForgotPassword->Clicked, &SignInEmail_Window::OnForgotPasswordButtonClick);
    if (_eyeIconImage) _eyeIconImage->SetSprite(_eyeClosedSprite);
    // Checks the form once before any edit, so that the button and the caption start in the right
    // state.
    ValidateForm();
}

void SignInEmail_Window::CloseWindow() {
    Owner().SetActive(false);
}

void SignInEmail_Window::SetErrorText(std::string_view errorText) {
    _errorText->SetText(errorText);
}

// The flag is stored first because ValidateForm, called at the end, reads it.
void SignInEmail_Window::SetLink(bool value) {
    _isLink = value;
    if (_buttonForgotPassword) _buttonForgotPassword->Owner().SetActive(!value);
    // Written before ValidateForm runs, so a caption that the check supplies replaces this one.
    if (value && !_linkCaption.empty()) _submitButtonText->SetText(_linkCaption);
    if (_heading) _heading->SetText(value ? _linkHeading : _signInHeading);
    // The window is opened by this call: it shows the mode's own caption at once, not the last mode's.
    ValidateForm();
}

void SignInEmail_Window::ValidateForm() {
    // Only the e-mail is trimmed. Spaces in the two passwords are passed on as typed.
    const account::FormCheck check = account::ValidateForm(
        text::Trim(_emailInputField->Text()), _passwordInputField->Text(), _confirmPasswordInputField->Text(), _isLink);
    // When the check has no caption to give, the one on the button stays. The error is written
    // each time, so a message from the sign-in service lasts until the next check.
    if (check.caption) _submitButtonText->SetText(*check.caption);
    _errorText->SetText(check.error);
    _submitButton->SetInteractable(check.submitEnabled);
}

// An empty confirmation means sign in, or an error in link mode; a filled one means register, or
// link in link mode. Whether the form may be submitted is settled earlier, by ValidateForm through
// the button's state.
void SignInEmail_Window::OnSubmitButtonClick() {
    const std::string email = text::Trim(_emailInputField->Text());
    const std::string& password = _passwordInputField->Text();
    const bool confirmed = !_confirmPasswordInputField->Text().empty();
    log::Info("{}", _isLink ? "True" : "False");
    // Sign-in, registration and linking all use this derived address, so an account made from an
    // e-mail is looked up under the same one later.
    const std::string address = account::EmailAccountAddress(email, Services().settings.accountMailDomain);
    if (!confirmed) {
        if (_isLink)
            _errorText->SetText("Повторите пароль");
        else
            Events_Manager::OnSignInEmail(address, password);
        // Covers both modes: without a confirmation neither linking nor registering may follow.
        return;
    }
    if (_isLink) {
        log::Info("LINK");
        Events_Manager::OnLinkAuthEmail(address, password);
    } else {
        Events_Manager::OnRegisterEmail(address, password);
    }
}

void SignInEmail_Window::CloseWindowButtonClick() {
    for (ui::InputField* field : {_emailInputField, _passwordInputField, _confirmPasswordInputField})
        field->SetText("");
    // Cleared after the fields: if emptying a field raises ValueChanged, ValidateForm writes to
    // this label.
    _errorText->SetText("");
    // In sign-in mode the choice window comes back. In link mode so does the migration window while a migration is
    // pending: the sign-in service shows it then, and shows nothing on the account page, where no migration runs.
    Events_Manager::OnWindowAuthVisibleSelect();
    Owner().SetActive(false);
}

void SignInEmail_Window::TogglePasswordVisibility() {
    _isPasswordHidden = !_isPasswordHidden;
    _passwordInputField->SetPassword(_isPasswordHidden);
    _confirmPasswordInputField->SetPassword(_isPasswordHidden);
    // With either picture missing the icon is left alone, so it does not turn blank in one of the
    // two states. The fields themselves are switched regardless.
    if (_eyeIconImage && !_eyeOpenSprite.IsEmpty() && !_eyeClosedSprite.IsEmpty())
        _eyeIconImage->SetSprite(_isPasswordHidden ? _eyeClosedSprite : _eyeOpenSprite);
}

void SignInEmail_Window::OnForgotPasswordButtonClick() {
    OpenWindowResetPassword(text::Trim(_emailInputField->Text()));
}

void SignInEmail_Window::OpenWindowResetPassword(std::string_view email) {
    // One page at a time: another click while it is open does nothing.
    if (_resetPageView) return;
    engine::Object& page = engine::Stage::Get().Create("ResetPasswordPage");
    auto& view = page.Add<ui::WebView>();
    _resetPageView = view.WeakAs<ui::WebView>();
    view.Init(
        [this](const std::string& message) {
            log::Info("[Reset] Сообщение страницы: {}", message);
            if (message == "reset_success") {
                CloseWindowResetPassword();
                // Sent over the bus, which brings the text back to this window through
                // SetErrorText, once the page no longer covers it.
                Events_Manager::OnSetAuthErrorText("Проверьте вашу электронную почту");
            } else if (message == "close") {
                CloseWindowResetPassword();
            }
        },
        [](const std::string& error) { log::Warning("[Reset] Страница не загрузилась: {}", error); });
    view.SetMargins(0, 0, 0, 0);
    view.SetVisibility(true);
    std::string url = Services().settings.webPagesAddress + "/reset/request_reset.php";
    // Escaped because an e-mail may hold characters that mean something in a query: "a+b" becomes
    // "a%2Bb", where a bare plus is commonly read as a space.
    if (!email.empty()) url += "?email=" + text::UrlEscape(email);
    view.LoadURL(url);
}

void SignInEmail_Window::CloseWindowResetPassword() {
    // The whole page object goes, not just the view, since it was created to hold it. Emptying the
    // reference afterwards lets the page be opened again and makes a repeated call do nothing.
    if (ui::WebView* view = _resetPageView.Get()) view->Owner().Destroy();
    _resetPageView = {};
}

void SignInEmail_Window::OnDestroyed() {
    // The page is an object of its own and its message handler captures this window, so it must
    // not outlive it.
    CloseWindowResetPassword();
}

}  // namespace velmora
