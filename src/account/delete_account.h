// The account-deletion confirmation. "Yes" locks both buttons and has the account deleted: the save writer removes
// the cloud record and the account, then opens the start scene, so the window never needs to close itself.
#pragma once

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Button;
}

class DeleteAccount : public engine::Component {
public:
    DeleteAccount(ui::Button& buttonYes, ui::Button& buttonNo);

    void Confirm();
    void Cancel();

protected:
    void OnFirstFrame() override;

private:
    ui::Button* _buttonYes;
    ui::Button* _buttonNo;
};

}  // namespace velmora
