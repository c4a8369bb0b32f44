// The on/off settings as the options sliders show them: 1 for on, 0 for off. Both options windows change them
// through here, so that the menu's page and the episode's panel store and apply a setting alike.
#pragma once

#include <string_view>

namespace velmora::account {

float SliderValue(bool on);
// Sets the setting named "Music", "Sound" or "Push" from its slider, stores it and has it applied; another name
// changes nothing. A setting is on only at exactly 1.
void ChangeSetting(std::string_view name, float sliderValue);

}  // namespace velmora::account
