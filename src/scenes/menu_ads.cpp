/*
 * Builds the rewarded-video button of the main page, with a badge on its corner and a countdown to
 * its left. A root object holds the button and the countdown side by side, and both controllers
 * sit on that root. ADS_Controller receives the button and its badge, Timer_ADS the countdown and
 * its label, so the objects have to be built before the controllers are added.
 */
#include "scenes/menu_ads.h"

#include "economy/ads_controller.h"
#include "economy/timer_ads.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"

namespace velmora::scenes {
namespace {

// The band between the header and the cards is about 190 units high.
constexpr float kBandMiddle = -92;
// The same inset as the feather counter's in the header, so their right edges line up.
constexpr float kRightInset = -40;
constexpr engine::Vec2 kButtonSize{330, 100};
constexpr engine::Vec2 kPlaySize{70, 70};
constexpr engine::Vec2 kFeatherSize{56, 56};
constexpr engine::Vec2 kBadgeSize{76, 48};
constexpr engine::Vec2 kCountdownSize{250, 84};
constexpr float kGap = 20;
// The interface's play mark, white for tinting.
constexpr std::string_view kPlaySprite = "Interface/Play";

// The header's pill, but opaque: the band has the backdrop's moon behind it.
void Pill(engine::Object& object, engine::Color tint) {
    // Sliced, since one sprite serves grounds of quite different sizes, from the 76 by 48 badge to
    // the 330 by 100 button.
    auto& ground = object.Add<ui::Image>();
    ground.SetSprite(InterfaceSprite(theme::kHeaderPillSprite));
    ground.SetType(ui::Image::Type::kSliced);
    ground.SetTint(tint);
}

void Icon(engine::Object& parent, std::string name, std::string_view sprite, engine::Vec2 anchor, engine::Vec2 position,
          engine::Vec2 size, engine::Color tint) {
    engine::Object& icon = parent.AddChild(std::move(name));
    icon.Transform().Place(anchor, position, size);
    auto& image = icon.Add<ui::Image>();
    image.SetSprite(InterfaceSprite(sprite));
    image.SetPreserveAspect(true);
    image.SetTint(tint);
    // Icons lie over the button; as hit targets they would take the taps meant for it. The
    // captions are switched off for the same reason.
    image.SetHitTarget(false);
}

// "×2" in the button's corner while both videos are there to watch.
engine::Object& Badge(engine::Object& button) {
    engine::Object& badge = button.AddChild("ads2Image");
    // The badge is centred on the button's top edge, 14 in from the right. Being 76 by 48, it
    // sticks out by 24 both above and to the right.
    badge.Transform().Place({1, 1}, {-14, 0}, kBadgeSize);
    Pill(badge, theme::kAccent);
    engine::Object& text = badge.AddChild("Text");
    text.Transform().Stretch();
    typesetting::Style style = theme::MenuCaption();
    style.bold = true;
    style.color = {theme::kInkDark.r, theme::kInkDark.g, theme::kInkDark.b, theme::kInkDark.a};
    AddLabel(text, "×2", style).SetHitTarget(false);
    return badge;
}

}  // namespace

void AdsButton(engine::Object& pageMain) {
    engine::Object& root = pageMain.AddChild("Ads");
    root.Transform().Place({1, 1}, {kRightInset, kBandMiddle}, kButtonSize, {1, 0.5f});

    engine::Object& object = root.AddChild("buttonAds");
    object.Transform().Stretch();
    Pill(object, theme::kMenuBar);
    auto& button = object.Add<ui::Button>();
    Icon(object, "Play", kPlaySprite, {0, 0.5f}, {58, 0}, kPlaySize, theme::kAccent);
    engine::Object& caption = object.AddChild("Text");
    // The insets clear the two icons: the play mark ends 93 from the left and the feather starts
    // 80 from the right, which leaves the caption 150 of the button's 330.
    caption.Transform().Stretch(96, 0, 84, 0);
    AddLabel(caption, "+2 пера", theme::Counter()).SetHitTarget(false);
    Icon(object, "Feather", theme::kFeatherIcon, {1, 0.5f}, {-52, 0}, kFeatherSize, engine::kWhite);
    engine::Object& badge = Badge(object);

    engine::Object& countdown = root.AddChild("adsTimer");
    // The countdown's right edge is tied to the root's left edge, so it extends to the left and
    // the button stays where it is when the countdown appears.
    countdown.Transform().Place({0, 0.5f}, {-kGap, 0}, kCountdownSize, {1, 0.5f});
    Pill(countdown, theme::kMenuBar);
    engine::Object& text = countdown.AddChild("outputText");
    text.Transform().Stretch(16, 0, 16, 0);
    ui::Label& label = AddLabel(text, "", theme::Counter());
    countdown.SetActive(false);

    root.Add<ADS_Controller>(button, badge);
    root.Add<Timer_ADS>(label, countdown);
}

}  // namespace velmora::scenes
