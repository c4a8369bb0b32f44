// The loading bar of the episode-loading scene and of the end-of-episode screen: it follows the loading progress and
// announces, with `SliderIsFull`, that the bar reached 100.
#pragma once

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Label;
class Slider;
}  // namespace ui

class LoadSliderControl : public engine::Component {
public:
    explicit LoadSliderControl(ui::Label& textPercent) : _textPercent(&textPercent) {}

    void Change(float value, bool isAnimation);
    void Init();

protected:
    void OnCreate() override;

private:
    static constexpr float kFull = 100;
    static constexpr float kAnimationSeconds = 1;

    void MoveTo(float value, bool notifyWhenFull);

    ui::Label* _textPercent;
    ui::Slider* _slider = nullptr;
};

}  // namespace velmora
