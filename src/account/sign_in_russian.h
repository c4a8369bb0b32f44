// The choice window of the e-mail-first sign-in: e-mail, VK ID or guest.
#pragma once

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Button;
}

class SignInRussian : public engine::Component {
public:
    // The buttons are references because all three are needed. The e-mail window may be null;
    // choosing e-mail then still sends the event and hides this window.
    SignInRussian(ui::Button& buttonSignInEmail, ui::Button& buttonSignInVK, ui::Button& buttonSignInGuest,
                  engine::Object* windowSignInEmail)
        : _buttonSignInEmail(&buttonSignInEmail),
          _buttonSignInVK(&buttonSignInVK),
          _buttonSignInGuest(&buttonSignInGuest),
          _windowSignInEmail(windowSignInEmail) {}

    void CloseWindow();

protected:
    void OnFirstFrame() override;

private:
    // These pointers are borrowed: the buttons must still exist when the first frame subscribes to
    // their clicks.
    ui::Button* _buttonSignInEmail;
    ui::Button* _buttonSignInVK;
    ui::Button* _buttonSignInGuest;
    engine::Object* _windowSignInEmail;
};

}  // namespace velmora
