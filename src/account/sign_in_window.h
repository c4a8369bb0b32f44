// The window of the Google-first sign-in, shown when the Google sign-in was cancelled or failed: try again, or quit.
#pragma once

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Button;
class Label;
}  // namespace ui

class SignIn_Window : public engine::Component {
public:
    SignIn_Window(ui::Button& buttonSignIn, ui::Button& buttonQuit, ui::Label& textMain)
        : _buttonSignIn(&buttonSignIn), _buttonQuit(&buttonQuit), _textMain(&textMain) {}

protected:
    void OnFirstFrame() override;

private:
    ui::Button* _buttonSignIn;
    ui::Button* _buttonQuit;
    ui::Label* _textMain;
};

}  // namespace velmora
