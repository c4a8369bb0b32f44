#include "account/delete_account.h"

#include "core/events_manager.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"

namespace velmora {

DeleteAccount::DeleteAccount(ui::Button& buttonYes, ui::Button& buttonNo)
    : _buttonYes(&buttonYes), _buttonNo(&buttonNo) {}

void DeleteAccount::OnFirstFrame() {
    Subscribe(_buttonYes->Clicked, &DeleteAccount::Confirm);
    Subscribe(_buttonNo->Clicked, &DeleteAccount::Cancel);
}

void DeleteAccount::Confirm() {
    _buttonYes->SetInteractable(false);
    _buttonNo->SetInteractable(false);
    Events_Manager::OnAuthApple(true);
    Events_Manager::OnDeleteAccount();
}

void DeleteAccount::Cancel() {
    Owner().SetActive(false);
}

}  // namespace velmora
