// The handle of a settings slider, which shows "On" or "Off" after the slider on the same object.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/life.h"

namespace velmora {

namespace ui {
class Image;
class Slider;
}  // namespace ui

class SlideHandleChange : public engine::Component {
public:
    explicit SlideHandleChange(engine::Object& handle);

    // The built-in picture for a slider at `value`: only 1 is on.
    static std::string_view HandleSprite(float value);

    void ChangeImage();

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::Object> _handleObject;
    engine::Ref<ui::Image> _handle;
    ui::Slider* _slider = nullptr;
};

}  // namespace velmora
