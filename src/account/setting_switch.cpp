/*
 * Turns a switch into a slider position and a slider position into a setting. A change sets the
 * live flag first, then raises the save event, then, for sound and music, the event that has the
 * new state applied.
 */
#include "account/setting_switch.h"

#include "core/events_manager.h"
#include "core/game_parameters.h"

namespace velmora::account {

float SliderValue(bool on) {
    return on ? 1.0f : 0.0f;
}

void ChangeSetting(std::string_view name, float sliderValue) {
    const bool on = sliderValue == 1.0f;
    // The cast truncates: a slider at 0.5 is stored as 0, in agreement with the flag, which is
    // off.
    const int stored = static_cast<int>(sliderValue);
    if (name == "Sound") {
        GameParameters::Sound = on;
        Events_Manager::OnSaveGameParameter("Sound", stored);
        Events_Manager::OnUpdateSoundState();
    } else if (name == "Music") {
        GameParameters::Music = on;
        Events_Manager::OnSaveGameParameter("Music", stored);
        Events_Manager::OnUpdateMusicState();
    } else if (name == "Push") {
        GameParameters::Push = on;
        Events_Manager::OnSaveGameParameter("Push", stored);
    }
}

}  // namespace velmora::account
