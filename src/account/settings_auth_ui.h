// The account block of the profile page: change account, and for a guest, link an e-mail or VK ID so that the
// progress can follow the player to another device. Changing account signs the player out, forgets the web pages'
// cookies and starts the game again at its sign-in, with a new audio player.
#pragma once

#include "platform/engine/component.h"

namespace velmora::ui {
class Button;
}

namespace velmora::services {
class Authentication;
}

namespace velmora {

class SettingsAuthUI : public engine::Component {
public:
    SettingsAuthUI(ui::Button& buttonLinkVK, ui::Button& buttonLinkEmail, ui::Button& buttonChange,
                   engine::Object& windowLinkEmail);

    void OnChangeAccountButtonClick();
    void RefreshAuthButtons();
    void ClearWebCache();

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<ui::Button> _buttonLinkVK;
    engine::Ref<ui::Button> _buttonLinkEmail;
    engine::Ref<ui::Button> _buttonChange;
    engine::Ref<engine::Object> _windowLinkEmail;
    services::Authentication* _auth = nullptr;
};

}  // namespace velmora
