// The options panel inside an episode: the music and sound switches.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Button;
class Slider;
}  // namespace ui

class OptionsGame : public engine::Component {
public:
    OptionsGame(ui::Slider& musicSlider, ui::Slider& soundSlider, ui::Button& buttonClose);

    // `slider` is "Music" or "Sound".
    void ChangeSlider(std::string_view slider);
    void CloseOptions();

protected:
    void OnShow() override;
    void OnFirstFrame() override;

private:
    ui::Slider* _music_Slider;
    ui::Slider* _sound_Slider;
    ui::Button* _buttonClose;
};

}  // namespace velmora
