#include "account/options_menu_control.h"

#include "account/setting_switch.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_parameters.h"
#include "core/game_services.h"
#include "platform/engine/object.h"
#include "platform/system/desktop.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace velmora {

OptionsMenuControl::OptionsMenuControl(Parts parts)
    : _music_Slider(parts.musicSlider),
      _sound_Slider(parts.soundSlider),
      _push_Slider(parts.pushSlider),
      _buttonPolicy(parts.buttonPolicy),
      _buttonAgreement(parts.buttonAgreement),
      _buttonSupport(parts.buttonSupport),
      _buttonPromocode(parts.buttonPromocode),
      _windowCode(parts.windowCode ? parts.windowCode->Weak() : engine::Ref<engine::Object>()) {}

void OptionsMenuControl::OnShow() {
    _music_Slider->SetValueWithoutNotify(account::SliderValue(GameParameters::Music));
    _sound_Slider->SetValueWithoutNotify(account::SliderValue(GameParameters::Sound));
    _push_Slider->SetValueWithoutNotify(account::SliderValue(GameParameters::Push));
}

void OptionsMenuControl::OnFirstFrame() {
    Subscribe(_music_Slider->ValueChanged, [this](float) { ChangeSlider("Music"); });
    Subscribe(_sound_Slider->ValueChanged, [this](float) { ChangeSlider("Sound"); });
    Subscribe(_push_Slider->ValueChanged, [this](float) { ChangeSlider("Push"); });
    Subscribe(_buttonSupport->Clicked, &OptionsMenuControl::SendMessage);
    Subscribe(_buttonAgreement->Clicked, [] { Events_Manager::OnShowDocument("User"); });
    Subscribe(_buttonPolicy->Clicked, [] { Events_Manager::OnShowDocument("Politics"); });
    if (_buttonPromocode) {
        Subscribe(_buttonPromocode->Clicked, [this] {
            if (_windowCode) _windowCode->SetActive(true);
        });
        _buttonPromocode->Owner().SetActive(static_cast<bool>(_windowCode));
    }
}

void OptionsMenuControl::ChangeSlider(std::string_view slider) {
    const ui::Slider* source = slider == "Music"   ? _music_Slider
                               : slider == "Sound" ? _sound_Slider
                               : slider == "Push"  ? _push_Slider
                                                   : nullptr;
    if (source) account::ChangeSetting(slider, source->Value());
}

std::string OptionsMenuControl::SupportMailAddress() {
    return "mailto:" + Services().settings.supportEmail + "?subject=" + Data_Main::UID;
}

void OptionsMenuControl::SendMessage() {
    desktop::OpenAddress(SupportMailAddress());
}

void OptionsMenuControl::OpenPolicy() {
    desktop::OpenAddress(Services().settings.websiteAddress + "/#about");
}

void OptionsMenuControl::OpenUserAgreement() {
    desktop::OpenAddress(Services().settings.websiteAddress + "/#about");
}

}  // namespace velmora
