/*
 * Connects the account buttons to the event bus and shows the two link buttons to guests alone.
 * The first frame subscribes to the clicks, fetches the authentication service and then sets the
 * visibility from the current user. Changing account signs out, clears the cookies, removes the
 * audio object and asks for scene 0, in that order.
 */
#include "account/settings_auth_ui.h"

#include "core/events_manager.h"
#include "platform/engine/stage.h"
#include "platform/services/authentication.h"
#include "platform/system/log.h"
#include "platform/ui/button.h"
#include "platform/ui/web_view.h"

namespace velmora {

SettingsAuthUI::SettingsAuthUI(ui::Button& buttonLinkVK, ui::Button& buttonLinkEmail, ui::Button& buttonChange,
                               engine::Object& windowLinkEmail)
    : _buttonLinkVK(buttonLinkVK.WeakAs<ui::Button>()),
      _buttonLinkEmail(buttonLinkEmail.WeakAs<ui::Button>()),
      _buttonChange(buttonChange.WeakAs<ui::Button>()),
      _windowLinkEmail(windowLinkEmail.Weak()) {}

void SettingsAuthUI::OnFirstFrame() {
    if (_buttonChange) Subscribe(_buttonChange->Clicked, [this] { OnChangeAccountButtonClick(); });
    if (_buttonLinkEmail) {
        Subscribe(_buttonLinkEmail->Clicked, [this] {
            if (engine::Object* window = _windowLinkEmail.Get()) window->SetActive(true);
            log::Info("OPEN");
            // SignInEmail_Window listens for this event: true puts it in link mode, where
            // submitting links the e-mail instead of signing in.
            Events_Manager::OnSetLinkStatusForEmail(true);
        });
    }
    if (_buttonLinkVK) Subscribe(_buttonLinkVK->Clicked, [] { Events_Manager::OnSignInVK(true); });
    _auth = &services::Authentication::Default();
    // Comes after _auth is set, because a null service counts as no user and would hide both link
    // buttons.
    RefreshAuthButtons();
}

// Only a guest links: an account that has an e-mail or VK ID already follows the player everywhere.
void SettingsAuthUI::RefreshAuthButtons() {
    const auto user = _auth ? _auth->CurrentUser() : std::nullopt;
    // With nobody signed in this is false. An e-mail that begins with "guest_17" makes a guest;
    // any other beginning does not.
    const bool isGuest = user && !user->email.empty() && user->email.starts_with("guest_");
    for (ui::Button* button : {_buttonLinkVK.Get(), _buttonLinkEmail.Get()}) {
        if (button) button->Owner().SetActive(isGuest);
    }
}

void SettingsAuthUI::OnChangeAccountButtonClick() {
    services::Authentication::Default().SignOut();
    ClearWebCache();
    if (engine::Object* audio = engine::Stage::Get().Find("AudioManager")) audio->Destroy();
    Events_Manager::OnScene_Change(0);
}

// The reset page may have kept the old account's cookies; the next player must not inherit them.
void SettingsAuthUI::ClearWebCache() {
    // The view is made only to reach the cookie store. No page is loaded, so its message handler
    // is empty, and the holder goes again at once.
    engine::Object& holder = Owner().AddChild("WebCache");
    auto& view = holder.Add<ui::WebView>();
    view.Init([](const std::string&) {});
    view.ClearCookies();
    holder.Destroy();
}

}  // namespace velmora
