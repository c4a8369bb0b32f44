// Scene 3: the episode play scene. From the bottom up: the background in the world, the portraits, the tint and the
// transition screen, the phone, the message window with the choices, the swipe window, the tap zones, the in-story
// menu and its options window, the end-of-episode window, the test label and the toasts. The interpreter sits on an
// object of its own and talks to all of them through the bus.
#include "scenes/story_scene.h"
#include "platform/engine/stage.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/vertical_layout.h"
#include "scenes/scene_list.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "story/engine/script_reader.h"
#include "story/view/game_menu.h"
#include "story/view/test_info_controllert.h"
#include "story/view/touch_controller.h"

namespace velmora::scenes {
namespace {

constexpr engine::Vec2 kMenuZoneSize{150, 150};
constexpr engine::Vec2 kMenuButtonSize{420, theme::kButtonHeight};

// A transparent rectangle that takes taps.
ui::Button& TapZone(engine::Object& parent, std::string name) {
    engine::Object& zone = parent.AddChild(std::move(name));
    auto& image = zone.Add<ui::Image>();
    image.SetTint(engine::kClear);
    auto& button = zone.Add<ui::Button>();
    button.SetFeedback(ui::Button::Feedback::kNone);
    return button;
}

void Zones(engine::Object& canvas) {
    ui::Button& game = TapZone(canvas, "touchController");
    game.Owner().Transform().Stretch();
    game.Owner().SetActive(false);

    ui::Button& menu = TapZone(canvas, "zoneMenu");
    menu.Owner().Transform().Place({1, 1}, {-100, -110}, kMenuZoneSize);
    engine::Object& icon = menu.Owner().AddChild("Icon");
    icon.Transform().Place({0.5f, 0.5f}, {0, 0}, {104, 104});
    auto& picture = icon.Add<ui::Image>();
    picture.SetSprite(InterfaceSprite(theme::kStoryMenuIcon));
    picture.SetHitTarget(false);

    canvas.Add<TouchController>(game, menu, *menu.Owner().Get<ui::Image>());
}

void Menu(engine::Object& canvas, engine::Object& wardrobeWindow, engine::Object& optionsWindow) {
    engine::Object& root = canvas.AddChild("GameMenu");
    root.Transform().Stretch();
    root.Add<ui::CanvasGroup>().SetAlpha(0);
    // The card holds only the buttons that show: a story without its wardrobe offers the exit alone.
    engine::Object& card = AddPanel(root, "menu", {-60, -200}, {kMenuButtonSize.x + 80, 0}, {1, 1});
    card.Transform().SetPivot({1, 1});
    ui::VerticalLayoutOptions layout;
    layout.padding = {40, 40, 40, 40};
    layout.spacing = 24;
    layout.childAlignment = ui::Alignment::kUpperCenter;
    layout.controlChildWidth = false;
    layout.controlChildHeight = false;
    layout.expandChildWidth = false;
    card.Add<ui::VerticalLayout>().SetOptions(layout);
    card.Add<ui::ContentSizeFitter>().SetFit(ui::ContentSizeFitter::Fit::kUnconstrained,
                                             ui::ContentSizeFitter::Fit::kPreferredSize);
    auto& exit = AddButton(card, "buttonExit", "В главное меню", ButtonStyle::kPrimary, {0, 0}, kMenuButtonSize);
    auto& wardrobe = AddButton(card, "buttonWardrobe", "Гардероб", ButtonStyle::kSecondary, {0, 0}, kMenuButtonSize);
    auto& options = AddButton(card, "buttonOptions", "Настройки", ButtonStyle::kSecondary, {0, 0}, kMenuButtonSize);
    root.Add<GameMenu>(card, &optionsWindow, &wardrobeWindow, exit, wardrobe, options);
    card.SetActive(false);
}

engine::Object& TestLabel(engine::Object& canvas) {
    engine::Object& label = canvas.AddChild("testInfoWindow");
    label.Transform().Place({0, 1}, {130, -60}, {220, 70});
    AddLabel(label, "", theme::Counter()).SetHitTarget(false);
    label.Add<TestInfoControllert>();
    return label;
}

}  // namespace

void BuildStoryScene(engine::Scene& scene) {
    BuildAssetLookup(scene);
    BuildStoryBackground(scene);
    engine::Object& canvas = scene.Create("Canvas");
    canvas.Transform().Stretch();
    Character_Main& portraits = BuildPortraits(canvas);
    BuildScreens(canvas);
    // The phone lies below the message window, so that the buttons of a choice asked by phone stand above it.
    BuildPhone(canvas);
    BuildMessages(canvas, portraits);
    engine::Object& swipeWindow = BuildSwipeWindow(canvas);

    Zones(canvas);
    engine::Object& optionsWindow = BuildOptionsWindow(canvas);
    Menu(canvas, swipeWindow, optionsWindow);
    // The options open from the menu and stand above it.
    optionsWindow.SetAsLastSibling();

    // The end-of-episode window takes over from the end picture, above the tap zones: it leads out of the story.
    engine::Object& endScreen = canvas.AddChild("endScreen");
    endScreen.Transform().Stretch();
    BuildEndScreen(endScreen);
    endScreen.SetActive(false);
    engine::Object& testInfo = TestLabel(canvas);
    BuildToasts(canvas);
    engine::Object* touch = canvas.Find("touchController");
    scene.Create("ScriptReader").Add<ScriptReader>(testInfo, *touch, endScreen);
}

}  // namespace velmora::scenes
