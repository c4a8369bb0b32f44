/*
 * Builds the daily bonus window and the small countdown under the header's clock counter. Each
 * function lays out its objects, leaves the changing text empty and hands the label to a
 * controller that is added last. Both the window and the countdown start hidden. ClockCountdown
 * relies on the header's counters being there already, since it looks one of them up by name.
 */
#include "scenes/menu_bonus.h"

#include "economy/bonus_day_controller.h"
#include "economy/timer_clock.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"

namespace velmora::scenes {
namespace {

constexpr engine::Vec2 kWindowSize{880, 980};
constexpr float kBonusNumberWidth = 260;
constexpr float kBonusNumberHeight = 220;
constexpr float kBonusFeatherSize = 150;
constexpr engine::Vec2 kCountdownSize{230, 44};

}  // namespace

engine::Object& BonusDayWindow(engine::Object& canvas) {
    engine::Object& page = canvas.AddChild("pageBonusDay");
    page.Transform().Stretch();
    AddScrim(page);
    engine::Object& window = page.AddChild("Window");
    window.Transform().Place({0.5f, 0.5f}, {0, 0}, kWindowSize);
    auto& frame = window.Add<ui::Image>();
    frame.SetSprite(InterfaceSprite(theme::kCardSprite));
    frame.SetType(ui::Image::Type::kSliced);
    // The menu's cards are see-through; a window over them is not.
    engine::Color ground = theme::kCard;
    ground.a = 1;
    frame.SetTint(ground);

    engine::Object& heading = window.AddChild("Heading");
    heading.Transform().Place({0.5f, 1}, {0, -120}, {780, 110});
    AddLabel(heading, "Подарок дня", theme::PageHeading());
    engine::Object& note = window.AddChild("Text");
    note.Transform().Place({0.5f, 1}, {0, -225}, {760, 100});
    AddLabel(note, "Перья ждут вас каждый день", theme::Caption());

    engine::Object& number = window.AddChild("bonusCount");
    // The number and the feather are centred as a pair: the number spans -195 to 65 and the
    // feather 45 to 195. The boxes share 20 units, so a change of either width keeps the pair
    // centred only if both offsets follow it.
    number.Transform().Place({0.5f, 0.5f}, {-kBonusFeatherSize / 2 + 10, 10}, {kBonusNumberWidth, kBonusNumberHeight});
    auto& count = AddLabel(number, "", theme::Title());
    engine::Object& feather = window.AddChild("bonusFeather");
    feather.Transform().Place({0.5f, 0.5f}, {kBonusNumberWidth / 2 - 10, 10}, {kBonusFeatherSize, kBonusFeatherSize});
    feather.Add<ui::Image>().SetSprite(InterfaceSprite(theme::kFeatherIcon));

    auto& claim = AddButton(window, "buttonGet", "Забрать", ButtonStyle::kPrimary, {0, 80}, {560, theme::kButtonHeight},
                            {0.5f, 0});
    claim.Owner().Transform().SetPivot({0.5f, 0});
    // The button starts disabled and nothing here enables it; the controller below receives it
    // together with the number's label.
    claim.SetInteractable(false);

    page.Add<BonusDayController>(count, claim);
    page.SetActive(false);
    return page;
}

void ClockCountdown(engine::Object& header) {
    // The name is the one Counter in menu_parts.cpp makes from "currencyText" and "Pill". If
    // either changes, the countdown silently hangs from the whole header instead of the pill.
    engine::Object* pill = header.Child("currencyTextPill");
    engine::Object& countdown = (pill ? *pill : header).AddChild("clockTimerText");
    // The centre is at -44 / 2 - 8 = -30 from the pill's bottom edge, which leaves a gap of 8
    // above the text.
    countdown.Transform().Place({0.5f, 0}, {0, -kCountdownSize.y / 2 - 8}, kCountdownSize);
    auto& text = AddLabel(countdown, "", theme::Caption());
    countdown.SetActive(false);
    // The timer sits on the header and not on the countdown, which has just been switched off.
    header.Add<Timer_Clock>(text);
}

}  // namespace velmora::scenes
