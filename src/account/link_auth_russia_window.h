// The migration window: an account that still signs in with Google or Apple links an e-mail or VK ID first.
#pragma once

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Button;
}

class LinkAuthRussia_Window : public engine::Component {
public:
    LinkAuthRussia_Window(ui::Button& buttonLinkEmail, ui::Button& buttonLinkVK, engine::Object* windowLinkEmail)
        : _buttonLinkEmail(&buttonLinkEmail), _buttonLinkVK(&buttonLinkVK), _windowLinkEmail(windowLinkEmail) {}

    void CloseWindow();

protected:
    void OnFirstFrame() override;

private:
    ui::Button* _buttonLinkEmail;
    ui::Button* _buttonLinkVK;
    engine::Object* _windowLinkEmail;
};

}  // namespace velmora
