// The tint of the play scene: a full-screen colour at a set opacity over the background, set and cleared at once by
// the background's effects. It starts transparent.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Image;
}

class Blackout_Control : public engine::Component {
public:
    // The colour is RRGGBB (black when it does not read); `transparent` is the opacity in percent.
    void SetScreen(std::string_view colorHex, int transparent);

protected:
    void OnCreate() override;

private:
    ui::Image* _image = nullptr;
};

}  // namespace velmora
