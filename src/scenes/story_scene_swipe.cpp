// The swipe window of the episode scene: the picture of a gallery, full screen or framed above the panel; the panel
// that slides up from the lower edge with the wardrobe tabs along its top, the caption between two arrows, the pick
// button below them and the feather balance above its left corner; its collapse button on its right corner, and the
// reopen button that waits at the lower edge while the panel is down. The story's pictures are put on by the window.
#include <array>
#include <string_view>

#include "economy/currency_window.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scenes/story_scene.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "story/view/swipe_choice_main.h"

namespace velmora::scenes {
namespace {

// The panel spans the screen but for this margin; its height follows its picture.
constexpr float kPanelMargin = 100;
constexpr float kTabsInset = 22;
constexpr engine::Vec2 kTabSize{228, 110};
constexpr float kRowY = -10;
constexpr engine::Vec2 kRowSize{900, 150};
constexpr float kCaptionWidth = 560;
constexpr float kPickY = 44;
// The pick buttons keep the proportions of the choice buttons, whose priced kind ends in a stub at this share.
constexpr engine::Vec2 kPickSize{620, 108};
constexpr float kStubShare = 0.24f;
constexpr float kPickIconSize = 64;
constexpr engine::Vec2 kBalancePlace{150, 110};
constexpr float kBalanceWidth = 240;
constexpr engine::Vec2 kTogglePlace{-90, 20};
constexpr float kToggleSize = 120;
constexpr engine::Vec2 kReopenPlace{-110, 110};
constexpr float kFramedTop = 230;
constexpr engine::Vec2 kFramedSize{940, 940};

// The tabs of the wardrobe screen, one per layer that the player may have, named after the layer.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kTabs{{
    {"makeup", "Макияж"},
    {"hair", "Причёска"},
    {"dress", "Наряд"},
    {"accessory", "Украшения"},
}};

ui::Image& Picture(engine::Object& object) {
    auto& image = object.Add<ui::Image>();
    image.SetHitTarget(false);
    return image;
}

ui::Label& Text(engine::Object& parent, std::string name, const typesetting::Style& style) {
    engine::Object& object = parent.AddChild(std::move(name));
    object.Transform().Stretch();
    ui::Label& label = AddLabel(object, "", style);
    label.SetHitTarget(false);
    return label;
}

ui::Button& PictureButton(engine::Object& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                          engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f}) {
    engine::Object& object = parent.AddChild(std::move(name));
    object.Transform().Place(anchor, position, size, pivot);
    object.Add<ui::Image>();
    return object.Add<ui::Button>();
}

engine::Object& Tabs(engine::Object& panel) {
    engine::Object& tabs = panel.AddChild("panelTypesSelect");
    tabs.Transform().SetAnchors({0, 1}, {1, 1});
    tabs.Transform().SetPivot({0.5f, 1});
    tabs.Transform().SetAnchoredPosition({0, -kTabsInset});
    for (const auto& [layer, caption] : kTabs) {
        ui::Button& tab = PictureButton(tabs, "tab_" + std::string(layer), {0.5f, 0.5f}, {0, 0}, kTabSize);
        Text(tab.Owner(), "Text", theme::ButtonCaption()).SetText(caption);
    }
    return tabs;
}

}  // namespace

engine::Object& BuildSwipeWindow(engine::Object& canvas) {
    engine::Object& root = canvas.AddChild("SwipeChoice");
    root.Transform().Stretch();

    engine::Object& fullScreen = root.AddChild("fullScreenImage");
    fullScreen.Transform().Place({0.5f, 0.5f}, {0, 0}, {0, 0});
    ui::Image& fullScreenImage = Picture(fullScreen);
    engine::Object& framed = root.AddChild("standartImage");
    framed.Transform().Place({0.5f, 1}, {0, -kFramedTop}, kFramedSize, {0.5f, 1});
    ui::Image& standartImage = Picture(framed);
    standartImage.SetPreserveAspect(true);

    engine::Object& panel = root.AddChild("SwipeWindow");
    panel.Transform().SetAnchors({0, 0.5f}, {1, 0.5f});
    panel.Transform().SetPivot({0.5f, 0});
    panel.Transform().SetSizeDelta({-kPanelMargin, 0});
    panel.Add<ui::Image>();
    panel.Add<ui::CanvasGroup>();

    engine::Object& tabs = Tabs(panel);

    engine::Object& row = panel.AddChild("SwipeRow");
    row.Transform().Place({0.5f, 0.5f}, {0, kRowY}, kRowSize);
    ui::Button& left = PictureButton(row, "buttonLeftObjectSwipe", {0, 0.5f}, {0, 0}, {0, 0}, {0, 0.5f});
    ui::Button& right = PictureButton(row, "buttonRightObjectSwipe", {1, 0.5f}, {0, 0}, {0, 0}, {1, 0.5f});
    engine::Object& caption = row.AddChild("textObjectSwipe");
    caption.Transform().Place({0.5f, 0.5f}, {0, 0}, {kCaptionWidth, kRowSize.y});
    ui::Label& captionText = AddLabel(caption, "", theme::Heading());
    captionText.SetHitTarget(false);

    ui::Button& pick = PictureButton(panel, "buttonChoice", {0.5f, 0}, {0, kPickY}, kPickSize, {0.5f, 0});
    ui::Label& pickText = Text(pick.Owner(), "textButtonChoice", theme::ButtonCaption());
    ui::Button& buy = PictureButton(panel, "buttonChoiceBuy", {0.5f, 0}, {0, kPickY}, kPickSize, {0.5f, 0});
    engine::Object& buyCaption = buy.Owner().AddChild("textButtonChoiceBuy");
    buyCaption.Transform().Stretch(0, 0, kPickSize.x * kStubShare, 0);
    ui::Label& buyText = AddLabel(buyCaption, "Купить", theme::ButtonCaption());
    buyText.SetHitTarget(false);
    engine::Object& stub = buy.Owner().AddChild("Stub");
    stub.Transform().SetAnchors({1 - kStubShare, 0}, {1, 1});
    stub.Transform().SetSizeDelta({0, 0});
    engine::Object& icon = stub.AddChild("Icon");
    icon.Transform().Place({0.5f, 0.5f}, {-kPickIconSize / 2, 0}, {kPickIconSize, kPickIconSize});
    Picture(icon).SetSprite(InterfaceSprite(theme::kFeatherIcon));
    engine::Object& price = stub.AddChild("textPrice");
    price.Transform().Place({0.5f, 0.5f}, {kPickIconSize / 2, 0}, {kPickIconSize * 1.4f, kPickIconSize});
    ui::Label& priceText = AddLabel(price, "", theme::ButtonCaption());
    priceText.SetHitTarget(false);

    engine::Object& balance = panel.AddChild("currencyWindow");
    balance.Transform().Place({0, 1}, kBalancePlace, {kBalanceWidth, kBalanceWidth});
    ui::Image& balanceImage = Picture(balance);
    engine::Object& balanceValue = balance.AddChild("textCurrencyWindow");
    balanceValue.Transform().Place({0.5f, 0.5f}, {0, 0}, {kBalanceWidth, theme::kButtonSize * 1.6f});
    ui::Label& balanceText = AddLabel(balanceValue, "", theme::Counter());
    balanceText.SetHitTarget(false);
    balanceValue.Add<CurrencyWindow>(balanceText);

    ui::Button& down = PictureButton(panel, "buttonDown", {1, 1}, kTogglePlace, {kToggleSize, kToggleSize});
    ui::Button& up = PictureButton(root, "buttonUp", {1, 0}, kReopenPlace, {kToggleSize, kToggleSize});

    panel.Add<SwipeChoice_Main>(SwipeChoice_Main::Parts{
        .buttonDown = &down,
        .buttonUp = &up,
        .buttonLeftObjectSwipe = &left,
        .buttonRightObjectSwipe = &right,
        .buttonChoice = &pick,
        .textButtonChoice = &pickText,
        .buttonChoiceBuy = &buy,
        .textButtonChoiceBuy = &buyText,
        .textPrice = &priceText,
        .currencyWindow = &balanceImage,
        .textCurrencyWindow = &balanceText,
        .textObjectSwipe = &captionText,
        .fullScreenImage = &fullScreenImage,
        .standartImage = &standartImage,
        .screen = &canvas,
        .panelTypesSelect = &tabs,
    });
    return root;
}

}  // namespace velmora::scenes
