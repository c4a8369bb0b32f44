// The phone overlay and the toasts of the episode scene. The phone is a handset in the middle of a dimmed screen: a
// title bar over a scrolling chat, and a tap zone over all of it that the phone turns on while it waits for a tap.
// The toasts hang from the top edge, a text toast's window over a stat toast's, and take no taps at all.
#include <string>

#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/shared_typesetter.h"
#include "platform/ui/sprite.h"
#include "platform/ui/vertical_layout.h"
#include "scenes/story_scene.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "story/view/notifications.h"
#include "story/view/phone_controller.h"
#include "story/view/phone_message.h"
#include "story/view/phone_tap_zone.h"
#include "story/view/story_sprites.h"

namespace velmora::scenes {
namespace {

// The handset as its picture draws it: the screen inside the bezel, and the title bar at the screen's top.
constexpr engine::Vec2 kPhoneSize{900, 1640};
constexpr float kScreenSide = 40;
constexpr float kScreenTop = 118;
constexpr float kScreenBottom = 96;
constexpr float kTitleHeight = 150;
constexpr float kChatPadding = 24;
constexpr float kChatSpacing = 16;
constexpr float kMessageTextSize = 36;
constexpr float kSenderNameSize = 28;
constexpr float kTitleTextSize = 46;
// The bubble pictures keep their rounded corners, this many pixels each way, and stretch between them.
constexpr engine::Borders kBubbleBorders{40, 40, 40, 40};

// The text toast's window spans the screen less these margins; its pictures are drawn for lines this far apart.
constexpr float kToastMargin = 60;
constexpr float kToastTop = 70;
constexpr float kToastLineHeight = 74;
constexpr float kToastTextSize = 40;
constexpr float kToastPadding = 32;
constexpr float kToastIconSize = 100;
constexpr float kToastIconInset = 36;
constexpr float kToastTextLeft = 170;
constexpr float kToastTextRight = 48;
// A stat toast stands on the stat row's picture, with the stat's icon in the row's well.
constexpr engine::Vec2 kStatSize{880, 160};
constexpr float kStatIconSize = 100;
constexpr float kStatIconInset = 45;
constexpr float kStatTextLeft = 190;
constexpr float kStatTextRight = 40;
constexpr float kStatTextSize = 44;

typesetting::Style LeftText(float size, bool bold = false) {
    typesetting::Style style = theme::Body();
    style.size = size;
    style.bold = bold;
    style.horizontal = typesetting::HorizontalAlignment::kLeft;
    style.vertical = typesetting::VerticalAlignment::kTop;
    return style;
}

typesetting::Style ToastText() {
    typesetting::Style style = theme::Body();
    style.family = typesetting::Family::kSerif;
    style.size = kToastTextSize;
    style.horizontal = typesetting::HorizontalAlignment::kLeft;
    style.vertical = typesetting::VerticalAlignment::kMiddle;
    return WithLineHeight(style, kToastLineHeight);
}

ui::Image& Picture(engine::Object& object) {
    auto& image = object.Add<ui::Image>();
    image.SetHitTarget(false);
    return image;
}

ui::Label& Text(engine::Object& object, const typesetting::Style& style) {
    ui::Label& label = AddLabel(object, "", style);
    label.SetHitTarget(false);
    return label;
}

ui::Sprite BubbleSprite(std::string_view fileName) {
    const auto sprite = MainBundleSprite(fileName);
    if (!sprite) return {};
    ui::Sprite sliced = *sprite;
    sliced.borders = kBubbleBorders;
    return sliced;
}

// One chat bubble: a row of the list that holds the bubble, which holds the sender's name and the text.
engine::Object& MessageTemplate(engine::Object& content) {
    engine::Object& row = content.AddChild("PhoneMessage");
    row.Transform().Place({0.5f, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    row.Add<ui::LayoutElement>();
    row.Add<ui::CanvasGroup>();
    engine::Object& bubble = row.AddChild("Bubble");
    ui::Image& image = Picture(bubble);
    image.SetType(ui::Image::Type::kSliced);
    bubble.Add<ui::LayoutElement>();
    ui::Label& name = Text(bubble.AddChild("SenderName"), LeftText(kSenderNameSize, true));
    name.SetTextColor(theme::kInkDarkMuted);
    ui::Label& text = Text(bubble.AddChild("Text"), LeftText(kMessageTextSize));
    row.Add<PhoneMessage>(PhoneMessage::Parts{&name, &bubble, &image, &text, BubbleSprite("PhoneBubbleLeft.png"),
                                              BubbleSprite("PhoneBubbleRight.png")});
    return row;
}

ui::ScrollView& Chat(engine::Object& screen, engine::Object*& content) {
    ui::VerticalLayoutOptions options;
    options.padding = {kChatPadding, kChatPadding, kChatPadding, kChatPadding};
    options.spacing = kChatSpacing;
    const VerticalScroll chat = AddVerticalScroll(screen, &options);
    chat.scroll.Owner().Transform().Stretch(0, 0, 0, kTitleHeight);
    content = &chat.content;
    return chat.scroll;
}

}  // namespace

void BuildPhone(engine::Object& canvas) {
    engine::Object& root = canvas.AddChild("Phone");
    root.Transform().Stretch();
    auto& group = root.Add<ui::CanvasGroup>();
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);

    engine::Object& shade = root.AddChild("Shade");
    shade.Transform().Stretch();
    shade.Add<ui::Image>().SetTint(theme::kScrim);

    engine::Object& frame = root.AddChild("PhoneFrame");
    frame.Transform().Place({0.5f, 0.5f}, {0, 0}, kPhoneSize);
    ui::Image& body = Picture(frame);
    if (auto sprite = MainBundleSprite("PhoneFrame.png")) body.SetSprite(*sprite);

    engine::Object& screen = frame.AddChild("Screen");
    screen.Transform().Stretch(kScreenSide, kScreenBottom, kScreenSide, kScreenTop);
    engine::Object& titleBar = screen.AddChild("TitleBar");
    titleBar.Transform().Place({0.5f, 1}, {0, 0}, {kPhoneSize.x - 2 * kScreenSide, kTitleHeight}, {0.5f, 1});
    ui::Image& bar = Picture(titleBar);
    if (auto sprite = MainBundleSprite("PhoneTitle.png")) bar.SetSprite(*sprite);
    engine::Object& title = titleBar.AddChild("Names");
    title.Transform().Stretch(kTitleHeight, 0, kTitleHeight, 0);
    typesetting::Style titleStyle = theme::Heading();
    titleStyle.size = kTitleTextSize;
    titleStyle.autoSize = typesetting::SizeRange{kSenderNameSize, kTitleTextSize};
    ui::Label& names = Text(title, titleStyle);

    engine::Object* content = nullptr;
    ui::ScrollView& chat = Chat(screen, content);

    engine::Object& zone = root.AddChild("phoneTapZone");
    zone.Transform().Stretch();
    zone.Add<ui::Image>().SetTint(engine::kClear);
    auto& tap = zone.Add<PhoneTapZone>(chat);
    tap.SetFeedback(ui::Button::Feedback::kNone);
    zone.SetActive(false);

    root.Add<PhoneController>(PhoneController::Parts{&chat, &group, content, MessageTemplate, &names, &tap});
}

void BuildToasts(engine::Object& canvas) {
    engine::Object& root = canvas.AddChild("Notifications");
    root.Transform().Stretch();
    auto& group = root.Add<ui::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);

    engine::Object& window = root.AddChild("NotificationWindow");
    window.Transform().SetAnchors({0, 1}, {1, 1});
    window.Transform().SetPivot({0.5f, 1});
    window.Transform().SetSizeDelta({-2 * kToastMargin, kToastLineHeight + 2 * kToastPadding});
    window.Transform().SetAnchoredPosition({0, -kToastTop});
    ui::Image& windowImage = Picture(window);
    engine::Object& icon = window.AddChild("TypeImage");
    icon.Transform().Place({0, 0.5f}, {kToastIconInset, 0}, {kToastIconSize, kToastIconSize}, {0, 0.5f});
    ui::Image& iconImage = Picture(icon);
    engine::Object& text = window.AddChild("NotificationText");
    text.Transform().Stretch(kToastTextLeft, kToastPadding, kToastTextRight, kToastPadding);
    ui::Label& textLabel = Text(text, ToastText());
    engine::Object& buffer = window.AddChild("BufferText");
    buffer.Transform().Stretch(kToastTextLeft, kToastPadding, kToastTextRight, kToastPadding);
    ui::Label& bufferLabel = Text(buffer, ToastText());
    buffer.SetActive(false);

    engine::Object& stat = root.AddChild("StatWindow");
    stat.Transform().Place({0.5f, 1}, {0, -kToastTop}, kStatSize, {0.5f, 1});
    ui::Image& statWindow = Picture(stat);
    engine::Object& statIcon = stat.AddChild("StatImage");
    statIcon.Transform().Place({0, 0.5f}, {kStatIconInset, 0}, {kStatIconSize, kStatIconSize}, {0, 0.5f});
    ui::Image& statImage = Picture(statIcon);
    engine::Object& statLabel = stat.AddChild("StatText");
    statLabel.Transform().Stretch(kStatTextLeft, 0, kStatTextRight, 0);
    typesetting::Style statStyle = theme::Body();
    statStyle.family = typesetting::Family::kSerif;
    statStyle.size = kStatTextSize;
    statStyle.bold = true;
    statStyle.autoSize = typesetting::SizeRange{kSenderNameSize, kStatTextSize};
    ui::Label& statText = Text(statLabel, statStyle);

    root.Add<Notifications>(
        Notifications::Parts{&textLabel, &bufferLabel, &windowImage, &iconImage, &statText, &statWindow, &statImage});
}

}  // namespace velmora::scenes
