/*
 * Turns the three sign-in choices into bus events. The e-mail and guest choices also hide this
 * window, while the VK choice leaves it up until CloseAuthWindow is raised.
 */
#include "account/sign_in_russian.h"

#include "core/events_manager.h"
#include "platform/system/log.h"
#include "platform/ui/button.h"

namespace velmora {

void SignInRussian::OnFirstFrame() {
    Subscribe(Events_Manager::CloseAuthWindow, &SignInRussian::CloseWindow);
    Subscribe(_buttonSignInEmail->Clicked, [this] {
        if (_windowSignInEmail) _windowSignInEmail->SetActive(true);
        // False puts the e-mail window in sign-in mode, even if it was last used for linking.
        Events_Manager::OnSetLinkStatusForEmail(false);
        log::Info("OPEN");
        Owner().SetActive(false);
    });
    Subscribe(_buttonSignInVK->Clicked, [] { Events_Manager::OnSignInVK(false); });
    Subscribe(_buttonSignInGuest->Clicked, [this] {
        Events_Manager::OnSignInGuest();
        Owner().SetActive(false);
    });
}

void SignInRussian::CloseWindow() {
    Owner().SetActive(false);
}

}  // namespace velmora
