// Scene 0: start and sign-in. The keep-one objects of the whole process are made here, and the start picture with
// its progress label is shown while the player signs in and the record loads.
#include "account/auth.h"
#include "account/notifications_manager.h"
#include "core/built_in.h"
#include "core/controller_loading1.h"
#include "core/controller_scene.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_parameters.h"
#include "core/game_services.h"
#include "core/start_scene_background.h"
#include "economy/rewarded_ads_manager.h"
#include "platform/engine/stage.h"
#include "platform/media/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/sprite.h"
#include "save/save_data.h"
#include "scenes/scene_list.h"
#include "scenes/story_scene.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"

namespace velmora::scenes {
namespace {

// One key serves both the still picture and the video of the background.
constexpr const char* kBackground = "StartScene/Background";

// Puts a component on a new object of the scene under the given name. T has to be constructible
// without arguments.
template <class T>
void KeepOneObject(engine::Scene& scene, const char* name) {
    scene.Create(name).Add<T>();
}

// Returns null if the built-in picture is absent. The sprite is a temporary, but the returned
// pointer shares ownership of its texture and keeps it alive.
std::shared_ptr<const engine::Texture> StillPicture() {
    const auto picture = BuiltInPicture(kBackground);
    return picture ? ui::Sprite::FromPicture(*picture).texture : nullptr;
}

void Background(engine::Object& canvas) {
    engine::Object& background = canvas.AddChild("Background");
    auto& rawImage = background.Add<ui::RawImage>();
    // Without a video the path is an empty string, and StartSceneBackground still gets the still
    // picture. The resources service must be in place before this scene is built.
    const std::string video = Services().resources->Video(kBackground).value_or("");
    // The cast removes const for the component's parameter; it shares ownership of the same
    // texture, and a null picture stays null.
    background.Add<StartSceneBackground>(rawImage, std::const_pointer_cast<engine::Texture>(StillPicture()), video);
}

void Titles(engine::Object& canvas) {
    engine::Object& shade = canvas.AddChild("Shade");
    shade.Transform().Place({0.5f, 0}, {0, 0}, {1080, 900}, {0.5f, 0});
    // If the picture is absent, the shade stays an empty object and the titles are laid out as
    // usual.
    if (const auto picture = BuiltInPicture(theme::kShadeSprite))
        shade.Add<ui::Image>().SetSprite(ui::Sprite::FromPicture(*picture));

    engine::Object& title = canvas.AddChild("Title");
    title.Transform().Place({0.5f, 0}, {0, 380}, {1000, 200});
    AddLabel(title, "Velmora", theme::Title());

    engine::Object& tagline = canvas.AddChild("Tagline");
    tagline.Transform().Place({0.5f, 0}, {0, 270}, {1000, 70});
    AddLabel(tagline, "Истории, в которых выбираешь ты", theme::Subtitle());

    engine::Object& percent = canvas.AddChild("textPercent");
    percent.Transform().Place({0.5f, 0}, {0, 130}, {600, 60});
    // Shows 0% until Controller_Loading1, which holds this label, changes it.
    auto& label = AddLabel(percent, "0%", theme::Caption());
    percent.Add<Controller_Loading1>(label);
}

}  // namespace

// Creates the process-wide objects first and the canvas after them, so they already exist when the
// windows' components are added.
void BuildStartScene(engine::Scene& scene) {
    KeepOneObject<Events_Manager>(scene, "Events_Manager");
    KeepOneObject<SaveData>(scene, "SaveData");
    KeepOneObject<Data_Main>(scene, "Data_Main");
    KeepOneObject<Controller_Scene>(scene, "Controller_Scene");
    // Before the settings, whose reminders switch it follows from their first reading.
    KeepOneObject<Notifications_Manager>(scene, "Notifications_Manager");
    KeepOneObject<GameParameters>(scene, "GameParameters");
    KeepOneObject<Auth>(scene, "Auth");
    KeepOneObject<RewardedAdsManager>(scene, "RewardedAdsManager");
    BuildAudioManager(scene);

    engine::Object& canvas = scene.Create("Canvas");
    canvas.Transform().Stretch();
    // The background is added before the titles so that they are drawn over it.
    Background(canvas);
    Titles(canvas);
    // Comes before the Russian sign-in and link windows, because both look up "SignInEmail" on the
    // canvas while they are being built.
    BuildSignInEmail(canvas);
    BuildSignInRussian(canvas);
    BuildLinkAuthRussian(canvas);
    BuildSignInGoogle(canvas);
}

}  // namespace velmora::scenes
