// The account panel: the user id, which the player can copy to give to support, and the way to delete the account.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/life.h"

namespace velmora {

namespace ui {
class Button;
class Label;
}  // namespace ui

class AccauntMenuControl : public engine::Component {
public:
    AccauntMenuControl(ui::Label& textUID, ui::Button& buttonCopyUID, ui::Button& buttonAccountDelete,
                       engine::Object& windowDeleteAcount);

    void CopyUID();

protected:
    void OnFirstFrame() override;

private:
    ui::Label* _textUID;
    ui::Button* _buttonCopyUID;
    ui::Button* _buttonAccountDelete;
    engine::Ref<engine::Object> _windowDeleteAcount;
};

}  // namespace velmora
