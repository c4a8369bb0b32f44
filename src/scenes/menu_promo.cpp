/*
 * Builds the promo code window, which has two views in one frame: the form for entering a code and
 * the message with the result. Both are stretched over the same area above a shared scrim, and
 * each has its own controller. The two controllers share the send button and the form's object, so
 * a change to either affects both. The window is returned hidden, with the form as its active
 * view.
 */
#include "scenes/menu_promo.h"

#include "economy/codes_window_info.h"
#include "economy/promocode_control.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"

namespace velmora::scenes {
namespace {

constexpr engine::Vec2 kWideButton{760, theme::kButtonHeight};

// The heading hangs from the panel's top, so the two views can differ in height, 720 and 660, and
// keep the same head.
engine::Object& PanelWithHeading(engine::Object& parent, float height) {
    engine::Object& panel = AddPanel(parent, "Panel", {0, 0}, {900, height});
    engine::Object& heading = panel.AddChild("Heading");
    heading.Transform().Place({0.5f, 1}, {0, -120}, {700, 90});
    AddLabel(heading, "Промокод", theme::Heading());
    return panel;
}

}  // namespace

engine::Object& PromoCodeWindow(engine::Object& page) {
    engine::Object& window = page.AddChild("windowCode");
    window.Transform().Stretch();
    AddScrim(window);

    engine::Object& main = window.AddChild("mainWindow");
    main.Transform().Stretch();
    engine::Object& panel = PanelWithHeading(main, 720);
    auto& close = AddIconButton(panel, "buttonClose", theme::kCloseSprite, {-90, -110}, {96, 96}, {1, 1});
    engine::Object& prompt = panel.AddChild("Prompt");
    prompt.Transform().Place({0.5f, 1}, {0, -240}, {780, 110});
    AddLabel(prompt, "Введите код, чтобы получить перья и часы", theme::Body()).SetTextColor(theme::kInkDark);
    auto& input = AddInputField(panel, "inputText", "Код", {0, -340}, {780, theme::kFieldHeight}, {0.5f, 1});
    // The field hangs by its top edge at 340. The prompt is centred at 240 and 110 high, so it
    // ends at 295, 45 above the field.
    input.Owner().Transform().SetPivot({0.5f, 1});
    auto& send = AddButton(panel, "buttonSend", "Получить", ButtonStyle::kPrimary, {0, 70}, kWideButton, {0.5f, 0});
    send.Owner().Transform().SetPivot({0.5f, 0});

    engine::Object& info = window.AddChild("infoRewardWindow");
    info.Transform().Stretch();
    engine::Object& result = PanelWithHeading(info, 660);
    engine::Object& message = result.AddChild("text");
    message.Transform().Place({0.5f, 0.5f}, {0, 40}, {780, 180});
    auto& text = AddLabel(message, "", theme::Heading());
    text.SetTextColor(theme::kInkDark);
    auto& done = AddButton(result, "buttonClose", "Понятно", ButtonStyle::kPrimary, {0, 70}, kWideButton, {0.5f, 0});
    done.Owner().Transform().SetPivot({0.5f, 0});
    // The close button here is the result's own; Promocode_Control below gets the icon button of
    // the form under the same member name.
    info.Add<CodesWindow_Info>(
        CodesWindow_Info::Parts{.mainWindow = &main, .buttonClose = &done, .buttonSend = &send, .text = &text});
    // Switched off separately from the window, so that activating the window shows the form alone.
    info.SetActive(false);

    window.Add<Promocode_Control>(Promocode_Control::Parts{
        .inputText = &input,
        .infoRewardWindow = &info,
        .buttonSend = &send,
        .buttonClose = &close,
        .mainWindow = &main,
    });
    window.SetActive(false);
    return window;
}

}  // namespace velmora::scenes
