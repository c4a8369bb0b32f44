/*
 * Sets the prompt and turns the two buttons into bus events; signing in also hides this window,
 * while quitting only raises its event.
 */
#include "account/sign_in_window.h"

#include "core/events_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace velmora {

void SignIn_Window::OnFirstFrame() {
    _textMain->SetText("Войти с помощью Google");
    Subscribe(_buttonSignIn->Clicked, [this] {
        Events_Manager::OnAuthGoogle();
        Owner().SetActive(false);
    });
    Subscribe(_buttonQuit->Clicked, [] { Events_Manager::OnQuitGame(); });
}

}  // namespace velmora
