#include "account/settings_auth_ui.h"

#include "core/events_manager.h"
#include "platform/engine/stage.h"
#include "platform/services/authentication.h"
#include "platform/ui/button.h"

namespace velmora {

SettingsAuthUI::SettingsAuthUI(ui::Button& buttonChange) : _buttonChange(buttonChange.WeakAs<ui::Button>()) {}

void SettingsAuthUI::OnFirstFrame() {
    if (_buttonChange) Subscribe(_buttonChange->Clicked, [this] { OnChangeAccountButtonClick(); });
}

// The game keeps no web pages' cookies of its own yet, so there is nothing else of the old account to clear.
void SettingsAuthUI::OnChangeAccountButtonClick() {
    services::Authentication::Default().SignOut();
    if (engine::Object* audio = engine::Stage::Get().Find("AudioManager")) audio->Destroy();
    Events_Manager::OnScene_Change(0);
}

}  // namespace velmora
