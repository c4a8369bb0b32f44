/*
 * Sets the colour and opacity of its image when a SetBlackout event arrives.
 */
#include "story/view/blackout_control.h"

#include <algorithm>

#include "core/events_manager.h"
#include "platform/ui/image.h"
#include "story/view/screen_colour.h"

namespace velmora {

void Blackout_Control::OnCreate() {
    Subscribe(Events_Manager::SetBlackout, &Blackout_Control::SetScreen);
    _image = Get<ui::Image>();
}

void Blackout_Control::SetScreen(std::string_view colorHex, int transparent) {
    // Percent to alpha: 60 gives 0.6, 150 is held at 1, and 0 hides the tint.
    const float alpha = std::clamp(static_cast<float>(transparent) / 100, 0.0f, 1.0f);
    if (_image) _image->SetTint(ScreenColour(colorHex).WithAlpha(alpha));
}

}  // namespace velmora
