// The episode's options panel: the music and sound switches over a shade, opened from the in-story menu.
#include "account/options_game.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scenes/settings_switch.h"
#include "scenes/story_scene.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"

namespace velmora::scenes {

// Builds the panel hidden under the canvas and returns its root, which the caller activates to
// show it. OptionsGame is attached to that root last, since it takes the two switches' sliders and
// the close button by reference.
engine::Object& BuildOptionsWindow(engine::Object& canvas) {
    engine::Object& window = canvas.AddChild("windowOptions");
    window.Transform().Stretch();
    window.SetActive(false);
    AddScrim(window);
    engine::Object& panel = AddPanel(window, "Panel", {0, 0}, {900, 620});
    engine::Object& heading = panel.AddChild("Heading");
    heading.Transform().Place({0.5f, 1}, {0, -90}, {700, 100});
    AddLabel(heading, "Настройки", theme::Heading()).SetTextColor(theme::kInkDark);
    auto& close = AddIconButton(panel, "closeButton", theme::kCloseSprite, {-70, -70}, {90, 90}, {1, 1});
    // The tint goes on the image of the button's own object, so AddIconButton has to put one
    // there.
    close.Owner().Get<ui::Image>()->SetTint(theme::kInkDarkMuted);
    ui::Slider& music = AddSettingSwitch(panel, "Music", "Музыка", 200);
    ui::Slider& sound = AddSettingSwitch(panel, "Sound", "Звуки", 360);
    window.Add<OptionsGame>(music, sound, close);
    return window;
}

}  // namespace velmora::scenes
