// The account block of the profile page. Changing account signs the player out and starts the game again at its
// sign-in, with a new audio player.
#pragma once

#include "platform/engine/component.h"

namespace velmora::ui {
class Button;
}

namespace velmora {

class SettingsAuthUI : public engine::Component {
public:
    explicit SettingsAuthUI(ui::Button& buttonChange);

    void OnChangeAccountButtonClick();

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<ui::Button> _buttonChange;
};

}  // namespace velmora
