/*
 * Lays out the switch rows and the document panel from plain objects, then attaches the components
 * that run them. AddSettingSwitch returns the slider so that the caller can connect it to a
 * setting; AddDocumentPanel leaves its control to Document_Manager.
 */
#include "scenes/settings_switch.h"

#include "account/document_manager.h"
#include "account/slide_handle_change.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"

namespace velmora::scenes {
namespace {

constexpr float kRowHeight = 130;
constexpr engine::Vec2 kTrackSize{200, 64};
constexpr float kHandleSize = 96;
constexpr float kDocumentMargin = 60;

}  // namespace

ui::Slider& AddSettingSwitch(engine::Object& parent, std::string name, std::string_view caption, float y) {
    // The row takes a copy of the name with a suffix; the name itself is moved into the track
    // further down, so it must not be used after that.
    engine::Object& row = parent.AddChild(name + "Row");
    row.Transform().Place({0.5f, 1}, {0, -y}, {760, kRowHeight}, {0.5f, 1});
    engine::Object& text = row.AddChild("Caption");
    text.Transform().Stretch(0, 0, kTrackSize.x + 40, 0);
    auto& label = AddLabel(text, caption, theme::Heading());
    label.SetTextColor(theme::kInkDark);
    label.SetAlignment(typesetting::HorizontalAlignment::kLeft, typesetting::VerticalAlignment::kMiddle);

    engine::Object& track = row.AddChild(std::move(name));
    track.Transform().Place({1, 0.5f}, {0, 0}, kTrackSize, {1, 0.5f});
    auto& ground = track.Add<ui::Image>();
    ground.SetSprite(InterfaceSprite(theme::kFieldSprite));
    ground.SetType(ui::Image::Type::kSliced);
    ground.SetTint(theme::kInkDarkMuted);
    engine::Object& area = track.AddChild("HandleArea");
    // Insets of 96 / 2 - 10 = 38 keep the handle's centre between 38 and 162 on the 200-unit
    // track, so at either end the handle reaches 10 units past it.
    area.Transform().Stretch(kHandleSize / 2 - 10, 0, kHandleSize / 2 - 10, 0);
    engine::Object& handle = area.AddChild("Handle");
    handle.Transform().SetSizeDelta({kHandleSize, kHandleSize});
    handle.Add<ui::Image>();

    auto& slider = track.Add<ui::Slider>();
    // Whole numbers keep the slider from resting at a fraction, which makes it a switch.
    slider.SetWholeNumbers(true);
    slider.SetHandleRect(handle);
    track.Add<SlideHandleChange>(handle);
    return slider;
}

// Document_Manager sits on the holder, which stays active, while the panel inside it is hidden and
// shown.
void AddDocumentPanel(engine::Object& parent) {
    engine::Object& holder = parent.AddChild("Documents");
    holder.Transform().Stretch();
    engine::Object& panel = AddPanel(holder, "documentPanel", {0, 0}, {980, 1460});
    panel.SetActive(false);
    auto& close = AddIconButton(panel, "closeButton", theme::kCloseSprite, {-60, -60}, {90, 90}, {1, 1});
    close.Owner().Get<ui::Image>()->SetTint(theme::kInkDarkMuted);

    const VerticalScroll view = AddVerticalScroll(panel);
    // The larger inset at the top leaves room for the close button.
    view.scroll.Owner().Transform().Stretch(kDocumentMargin, kDocumentMargin, kDocumentMargin, 130);
    auto& text = AddLabel(view.content, "", theme::Body());
    text.SetTextColor(theme::kInkDark);
    text.SetAlignment(typesetting::HorizontalAlignment::kLeft, typesetting::VerticalAlignment::kTop);
    holder.Add<Document_Manager>(text, panel, close);
}

}  // namespace velmora::scenes
