// The main menu's options page: the music, sound and reminder switches, the support mail and the two documents. The
// promo-code button stays hidden while there is no promo-code window.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/life.h"

namespace velmora {

namespace ui {
class Button;
class Slider;
}  // namespace ui

class OptionsMenuControl : public engine::Component {
public:
    struct Parts {
        ui::Slider* musicSlider;
        ui::Slider* soundSlider;
        ui::Slider* pushSlider;
        ui::Button* buttonPolicy;
        ui::Button* buttonAgreement;
        ui::Button* buttonSupport;
        ui::Button* buttonPromocode;
        engine::Object* windowCode;
    };
    explicit OptionsMenuControl(Parts parts);

    // `slider` is the name of its setting: "Music", "Sound" or "Push".
    void ChangeSlider(std::string_view slider);
    void SendMessage();
    // The documents' pages on the website.
    void OpenPolicy();
    void OpenUserAgreement();

    // "mailto:" the support address, with the user id as the subject, so that support knows whose account it is.
    static std::string SupportMailAddress();

protected:
    void OnShow() override;
    void OnFirstFrame() override;

private:
    ui::Slider* _music_Slider;
    ui::Slider* _sound_Slider;
    ui::Slider* _push_Slider;
    ui::Button* _buttonPolicy;
    ui::Button* _buttonAgreement;
    ui::Button* _buttonSupport;
    ui::Button* _buttonPromocode;
    engine::Ref<engine::Object> _windowCode;
};

}  // namespace velmora
