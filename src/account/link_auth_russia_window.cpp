#include "account/link_auth_russia_window.h"

#include "core/events_manager.h"
#include "platform/ui/button.h"

namespace velmora {

void LinkAuthRussia_Window::OnFirstFrame() {
    Subscribe(Events_Manager::CloseAuthWindow, &LinkAuthRussia_Window::CloseWindow);
    Subscribe(_buttonLinkEmail->Clicked, [this] {
        // Shown before the mode arrives, so that a window shown for the first time has subscribed to it.
        if (_windowLinkEmail) _windowLinkEmail->SetActive(true);
        Events_Manager::OnSetLinkStatusForEmail(true);
        Owner().SetActive(false);
    });
    Subscribe(_buttonLinkVK->Clicked, [] { Events_Manager::OnSignInVK(true); });
}

void LinkAuthRussia_Window::CloseWindow() {
    Owner().SetActive(false);
}

}  // namespace velmora
