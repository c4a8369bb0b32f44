// Scene 1: the main menu, opened once the player's record is loaded.
#include <string>

#include "core/data_main.h"
#include "core/game_services.h"
#include "platform/engine/stage.h"
#include "platform/media/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/sprite.h"
#include "scenes/scene_list.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"

namespace velmora::scenes {

void BuildMainMenuScene(engine::Scene& scene) {
    engine::Object& canvas = scene.Create("Canvas");
    canvas.Transform().Stretch();
    engine::Object& background = canvas.AddChild("Background");
    background.Transform().Stretch();
    background.Add<ui::Image>().SetSprite(InterfaceSprite("StartScene/Background"));
    engine::Object& shade = canvas.AddChild("Shade");
    shade.Transform().Stretch();
    shade.Add<ui::Image>().SetTint(theme::kScrim);

    engine::Object& title = canvas.AddChild("Title");
    title.Transform().Place({0.5f, 1}, {0, -220}, {1000, 200});
    AddLabel(title, "Velmora", theme::Title());
    engine::Object& purse = canvas.AddChild("Purse");
    purse.Transform().Place({0.5f, 1}, {0, -360}, {1000, 70});
    AddLabel(purse,
             "Часы: " + std::to_string(static_cast<int>(Data_Main::Currency_Count)) +
                 "   Перья: " + std::to_string(static_cast<int>(Data_Main::Feather_Count)),
             theme::Subtitle());
}

}  // namespace velmora::scenes
