/*
 * Copies the stored settings into the static fields on the first frame and writes later changes
 * back when `SaveGameParameter` is raised. That handler touches only the preferences and leaves
 * the static fields as they are.
 */
#include "core/game_parameters.h"

#include <string>

#include "core/events_manager.h"
#include "core/game_services.h"
#include "core/keep_one.h"
#include "platform/system/preferences.h"

namespace velmora {
namespace {

constexpr int kOn = 1;

// A missing setting means on, and is written down as such.
bool LoadSetting(Preferences& preferences, std::string_view key) {
    // Any stored number other than 1 reads as off.
    if (preferences.HasKey(key)) return preferences.GetInt(key) == kOn;
    preferences.SetInt(key, kOn);
    return true;
}

}  // namespace

GameParameters::PushProperty& GameParameters::PushProperty::operator=(bool value) {
    // Stored before the raise, so a handler that reads `Push` already sees the new value.
    _push = value;
    Events_Manager::OnSendNotificationsEnabled(value);
    return *this;
}

void GameParameters::OnCreate() {
    KeepOne(*this, Instance);
}

void GameParameters::OnDestroyed() {
    ReleaseOne(*this, Instance);
}

void GameParameters::OnFirstFrame() {
    Subscribe(Events_Manager::SaveGameParameter, &GameParameters::SaveGameParameter);
    LoadGameParameters();
}

void GameParameters::SaveGameParameter(std::string_view name, int value) {
    if (Preferences* preferences = Services().preferences) preferences->SetInt(name, value);
}

void GameParameters::LoadGameParameters() {
    Preferences* preferences = Services().preferences;
    if (!preferences) return;
    Music = LoadSetting(*preferences, "Music");
    Sound = LoadSetting(*preferences, "Sound");
    // Unlike the two plain assignments above, this one raises `SendNotificationsEnabled`, so
    // loading alone announces the stored choice.
    Push = LoadSetting(*preferences, "Push");
}

}  // namespace velmora
