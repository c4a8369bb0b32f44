#include "account/options_game.h"

#include "account/setting_switch.h"
#include "core/game_parameters.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace velmora {

OptionsGame::OptionsGame(ui::Slider& musicSlider, ui::Slider& soundSlider, ui::Button& buttonClose)
    : _music_Slider(&musicSlider), _sound_Slider(&soundSlider), _buttonClose(&buttonClose) {}

void OptionsGame::OnShow() {
    _music_Slider->SetValueWithoutNotify(account::SliderValue(GameParameters::Music));
    _sound_Slider->SetValueWithoutNotify(account::SliderValue(GameParameters::Sound));
}

void OptionsGame::OnFirstFrame() {
    Subscribe(_music_Slider->ValueChanged, [this](float) { ChangeSlider("Music"); });
    Subscribe(_sound_Slider->ValueChanged, [this](float) { ChangeSlider("Sound"); });
    Subscribe(_buttonClose->Clicked, &OptionsGame::CloseOptions);
}

void OptionsGame::ChangeSlider(std::string_view slider) {
    if (slider == "Music")
        account::ChangeSetting(slider, _music_Slider->Value());
    else if (slider == "Sound")
        account::ChangeSetting(slider, _sound_Slider->Value());
}

void OptionsGame::CloseOptions() {
    Owner().SetActive(false);
}

}  // namespace velmora
