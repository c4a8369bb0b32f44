// Scene 2: the episode-loading scene. The story's loading picture fills the screen behind a progress bar while the
// episode's bundles download; a window offers the way back when a download fails for good.
#include "content/connect_error_window.h"
#include "content/load_cover_history.h"
#include "content/load_resources.h"
#include "content/load_slider_control.h"
#include "platform/engine/camera.h"
#include "platform/engine/stage.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_renderer.h"
#include "save/restart_history.h"
#include "scenes/scene_list.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "story/engine/data_seria.h"
#include "story/engine/load_data.h"

namespace velmora::scenes {
namespace {

// The loading picture is scaled for a camera that sees 5 units above and below.
constexpr float kCoverCameraSize = 5;

// Both objects stand in the world, not on the canvas, and are seen through this camera. A size of
// 5 shows 10 units from top to bottom.
void Cover(engine::Scene& scene) {
    engine::Object& camera = scene.CreateInWorld("Camera");
    camera.Add<engine::Camera>().SetOrthographicSize(kCoverCameraSize);
    engine::Object& cover = scene.CreateInWorld("Cover");
    cover.Add<ui::SpriteRenderer>();
    cover.Add<LoadCoverHistory>();
}

void Bar(engine::Object& canvas) {
    engine::Object& shade = canvas.AddChild("Shade");
    shade.Transform().Place({0.5f, 0}, {0, 0}, {1080, 520}, {0.5f, 0});
    shade.Add<ui::Image>().SetSprite(InterfaceSprite(theme::kShadeSprite));

    engine::Object& bar = AddProgressBar(canvas, "LoadSlider", {0.5f, 0}, {0, 200}, {860, 36}, "Загружаем серию…");
    // The control writes to the label that AddProgressBar creates under the name "textPercent".
    // The result of Find is used unchecked, so the two names must stay the same.
    bar.Add<LoadSliderControl>(*bar.Find("textPercent")->Get<ui::Label>());
}

// Builds the window complete but hidden and returns it, so that the scene can hand it to
// LoadResources.
engine::Object& FailureWindow(engine::Object& canvas) {
    engine::Object& window = canvas.AddChild("windowConnectionError");
    window.Transform().Stretch();
    AddScrim(window);
    engine::Object& panel = AddPanel(window, "Panel", {0, 0}, {900, 620});
    engine::Object& heading = panel.AddChild("Heading");
    heading.Transform().Place({0.5f, 1}, {0, -110}, {800, 90});
    AddLabel(heading, "Серия не загрузилась", theme::Heading());
    engine::Object& text = panel.AddChild("Text");
    text.Transform().Place({0.5f, 1}, {0, -240}, {780, 150});
    AddLabel(text, "Проверьте подключение к интернету и попробуйте ещё раз из меню.", theme::Body());
    auto& exit = AddButton(panel, "buttonExit", "В меню", ButtonStyle::kPrimary, {0, 60}, {520, theme::kButtonHeight},
                           {0.5f, 0});
    // With the pivot on the button's bottom edge, the offset of 60 is the gap between that edge
    // and the bottom of the panel.
    exit.Owner().Transform().SetPivot({0.5f, 0});
    window.Add<ConnectErrorWindow>(exit);
    // Comes last, after the button and the component are in place.
    window.SetActive(false);
    return window;
}

}  // namespace

// LoadResources is created at the end because it takes the failure window and the black image by
// reference, so both must exist first.
void BuildLoadingScene(engine::Scene& scene) {
    Cover(scene);
    engine::Object& canvas = scene.Create("Canvas");
    canvas.Transform().Stretch();
    Bar(canvas);
    engine::Object& failure = FailureWindow(canvas);

    engine::Object& blackScreen = canvas.AddChild("blackScreen");
    blackScreen.Transform().Stretch();
    auto& black = blackScreen.Add<ui::Image>();
    black.SetTint(engine::kBlack);
    // The image covers the whole screen and would otherwise catch the presses meant for the
    // failure window's button.
    black.SetHitTarget(false);

    // The episode data and its loader share one object, with the data added first.
    engine::Object& data = scene.Create("Data_Seria");
    data.Add<Data_Seria>();
    data.Add<LoadData>();
    scene.Create("RestartHistory").Add<RestartHistory>();
    scene.Create("Resources").Add<LoadResources>(failure, black, false);
}

}  // namespace velmora::scenes
