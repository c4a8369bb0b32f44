// The message window of the episode scene: the bubble with its text, the name plates above it, the call icons at its
// sides, the countdown plate, the picture of an image choice, the answer field, and under the bubble the box of
// choice buttons; beside them, at the top edge, the currency panel. Nothing here takes taps but the buttons, so that
// a tap anywhere else reaches the scene below.
#include <string>

#include "core/data_main.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/shared_typesetter.h"
#include "platform/ui/vertical_layout.h"
#include "scenes/story_scene.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "story/view/character_main.h"
#include "story/view/choice_buttons_manager.h"
#include "story/view/currency_manager.h"
#include "story/view/message_metrics.h"
#include "story/view/messages_main.h"
#include "story/view/timer.h"

namespace velmora::scenes {
namespace {

namespace metrics = message_metrics;

// The window's origin is the bubble's top edge, at the middle of the screen for narration.
constexpr float kPlateWidth = 372;
constexpr float kPlateHeight = 86;
// The plates hang from a point left of their middle, so that both stay on the screen, and stand on the bubble's top
// edge once the window has dropped their carrier.
constexpr engine::Vec2 kPlatePivot{0.3f, 0.5f};
constexpr float kPlateRise = 114;
constexpr float kSmallestPlateTextSize = 26;
constexpr float kTimerRise = 150;
constexpr float kChoiceImageHeight = 720;
constexpr float kAnswerFieldHeight = 110;
constexpr float kCostIconSize = 160;
constexpr engine::Vec2 kCostTextSize{300, 160};
constexpr float kCostInset = 30;
constexpr float kCurrencyIconSize = 90;
constexpr float kCurrencyInset = 24;
// The panel grows upward from this far below the top edge, its entries hanging from its top.
constexpr float kCurrencyPanelBase = 640;

typesetting::Style BubbleText() {
    typesetting::Style style = theme::Body();
    style.family = typesetting::Family::kSerif;
    style.size = metrics::kBubbleTextSize;
    return WithLineHeight(style, metrics::kBubbleLineHeight);
}

typesetting::Style OptionText() {
    typesetting::Style style = theme::Body();
    style.color = {theme::kInkDark.r, theme::kInkDark.g, theme::kInkDark.b, theme::kInkDark.a};
    style.size = metrics::kOptionTextSize;
    return WithLineHeight(style, metrics::kOptionLineHeight);
}

// A long name shrinks to stay on its plate in one line.
typesetting::Style PlateText() {
    typesetting::Style style = theme::ButtonCaption();
    style.color = {1, 1, 1, 1};
    style.wrap = false;
    style.autoSize = typesetting::SizeRange{kSmallestPlateTextSize, style.size};
    return style;
}

ui::Image& Picture(engine::Object& object) {
    auto& image = object.Add<ui::Image>();
    image.SetHitTarget(false);
    return image;
}

ui::Label& Text(engine::Object& object, const typesetting::Style& style) {
    return AddLabel(object, "", style);
}

// One choice button as the button expects it: its picture, the option text, and the cost panel with icon and price.
engine::Object& ChoiceButtonTemplate(engine::Object& box) {
    engine::Object& button = box.AddChild("ButtonChoice");
    button.Transform().Place({0.5f, 1}, {0, 0}, {metrics::kChoiceButtonWidth, 0}, {0.5f, 1});
    button.Add<ui::Image>().SetAlpha(0);
    button.Add<ui::Button>();
    engine::Object& text = button.AddChild("Text");
    text.Transform().SetAnchors({0.5f, 0}, {0.5f, 1});
    text.Transform().SetSizeDelta({metrics::kChoiceButtonWidth - 100, 0});
    Text(text, OptionText()).SetAlpha(0);
    engine::Object& cost = button.AddChild("Cost");
    cost.Transform().Place({1, 0.5f}, {-kCostInset, 0}, {metrics::kCostPanelWidth, metrics::kCostPanelHeight},
                           {1, 0.5f});
    engine::Object& icon = cost.AddChild("Icon");
    icon.Transform().Place({0, 0.5f}, {0, 0}, {kCostIconSize, kCostIconSize}, {0, 0.5f});
    Picture(icon).SetAlpha(0);
    engine::Object& price = cost.AddChild("Price");
    price.Transform().Place({1, 0.5f}, {0, 0}, kCostTextSize, {1, 0.5f});
    typesetting::Style priceStyle = theme::ButtonCaption();
    priceStyle.horizontal = typesetting::HorizontalAlignment::kRight;
    Text(price, priceStyle).SetAlpha(0);
    return button;
}

// One entry of the currency panel: its frame, the icon and the number.
engine::Object& CurrencyEntryTemplate(engine::Object& panel) {
    engine::Object& entry = panel.AddChild("CurrencyObject");
    entry.Transform().Place({0, 1}, {0, 0}, {Currency_Manager::kPanelWidth, Currency_Manager::kPanelWidth}, {0, 1});
    Picture(entry);
    engine::Object& icon = entry.AddChild("Icon");
    icon.Transform().Place({0, 0.5f}, {kCurrencyInset, 0}, {kCurrencyIconSize, kCurrencyIconSize}, {0, 0.5f});
    Picture(icon);
    engine::Object& value = entry.AddChild("Value");
    value.Transform().Place({1, 0.5f}, {-kCurrencyInset, 0}, {Currency_Manager::kPanelWidth / 2, kCurrencyIconSize},
                            {1, 0.5f});
    typesetting::Style style = theme::Counter();
    style.horizontal = typesetting::HorizontalAlignment::kRight;
    Text(value, style);
    return entry;
}

struct Plate {
    ui::Image* image;
    ui::Label* label;
};

Plate AddPlate(engine::Object& names, std::string name) {
    engine::Object& plate = names.AddChild(name + "Image");
    plate.Transform().Place({0.5f, 0.5f}, {0, 0}, {kPlateWidth, kPlateHeight}, kPlatePivot);
    engine::Object& label = names.AddChild(name + "Text");
    label.Transform().Place({0.5f, 0.5f}, {0, 0}, {kPlateWidth, kPlateHeight});
    return {&Picture(plate), &Text(label, PlateText())};
}

ui::Image& AddCallIcon(engine::Object& bubble, std::string name, float side) {
    engine::Object& icon = bubble.AddChild(std::move(name));
    icon.Transform().Place({side, 0.5f}, {0, 0}, {100, 100});
    return Picture(icon);
}

void BuildCurrencyPanel(engine::Object& canvas) {
    engine::Object& panel = canvas.AddChild("CurrencyPanel");
    panel.Transform().Place({1, 1}, {0, -kCurrencyPanelBase}, {Currency_Manager::kPanelWidth, 0}, {1, 0});
    ui::VerticalLayoutOptions options;
    options.controlChildWidth = false;
    options.controlChildHeight = false;
    options.expandChildWidth = false;
    panel.Add<ui::VerticalLayout>().SetOptions(options);
    panel.Add<ui::CanvasGroup>().SetAlpha(0);
    canvas.AddChild("Currency_Manager").Add<Currency_Manager>(panel, CurrencyEntryTemplate);
}

}  // namespace

void BuildMessages(engine::Object& canvas, Character_Main& portraits) {
    engine::Object& window = canvas.AddChild("MessageWindow");
    window.Transform().Place({0.5f, 0.5f}, {0, 0}, {metrics::kBubbleWidth, 0}, {0.5f, 1});

    engine::Object& choiceImage = window.AddChild("ChoiceImage");
    choiceImage.Transform().Place({0.5f, 1}, {0, 0}, {metrics::kBubbleWidth, kChoiceImageHeight}, {0.5f, 1});
    ui::Image& choicePicture = Picture(choiceImage);
    choicePicture.SetPreserveAspect(true);

    engine::Object& bubble = window.AddChild("MessageImage");
    bubble.Transform().SetAnchors({0, 1}, {1, 1});
    bubble.Transform().SetPivot({0.5f, 1});
    bubble.Transform().SetSizeDelta({0, metrics::kBubbleLineHeight});
    ui::Image& bubbleImage = Picture(bubble);
    engine::Object& body = bubble.AddChild("MessageText");
    const float textInset = (metrics::kBubbleWidth - metrics::kBubbleTextWidth) / 2;
    body.Transform().Stretch(textInset, 0, textInset, 0);
    ui::Label& bodyText = Text(body, BubbleText());
    ui::InputField& answer =
        AddInputField(bubble, "InputField", "", {0, 0}, {metrics::kBubbleTextWidth, kAnswerFieldHeight});
    ui::Image& callLeft = AddCallIcon(bubble, "TypeMessageL", 0);
    ui::Image& callRight = AddCallIcon(bubble, "TypeMessageR", 1);

    engine::Object& buffer = window.AddChild("BufferText");
    buffer.Transform().Place({0.5f, 1}, {0, 0}, {metrics::kBubbleTextWidth, metrics::kBubbleLineHeight});
    ui::Label& bufferText = Text(buffer, BubbleText());
    buffer.SetActive(false);

    engine::Object& carrier = window.AddChild("NamePosition");
    carrier.Transform().Place({0.5f, 1}, {0, 0}, {0, 0});
    engine::Object& names = carrier.AddChild("Names");
    names.Transform().Place({0.5f, 0.5f}, {0, kPlateRise}, {0, 0});
    const Plate left = AddPlate(names, "NameLeft");
    const Plate right = AddPlate(names, "NameRight");
    const Plate centre = AddPlate(names, "NameCenter");

    engine::Object& timer = window.AddChild("TimerImage");
    timer.Transform().Place({0.5f, 1}, {0, kTimerRise}, {metrics::kTimerPlateWidth, metrics::kTimerPlateHeight});
    ui::Image& timerImage = Picture(timer);
    engine::Object& timerLabel = timer.AddChild("TimerText");
    timerLabel.Transform().Stretch();
    ui::Label& timerText = Text(timerLabel, theme::Counter());
    timerLabel.Add<Timer>();

    // The box hangs from the bubble's lower edge, so that the story's offset is the gap below a bubble of any height.
    engine::Object& box = bubble.AddChild("ChoicePanel");
    box.Transform().Place({0.5f, 0}, {0, 0}, {metrics::kChoiceBoxWidth, 0}, {0.5f, 1});
    ui::VerticalLayoutOptions options;
    options.childAlignment = ui::Alignment::kUpperCenter;
    options.controlChildWidth = false;
    options.controlChildHeight = false;
    options.expandChildWidth = false;
    box.Add<ui::VerticalLayout>().SetOptions(options);
    box.Add<ui::ContentSizeFitter>();
    box.Add<ui::CanvasGroup>();

    engine::Object& manager = window.AddChild("ChoiceButtons_Manager");
    manager.Transform().Place({0.5f, 1}, {0, 0}, {metrics::kChoiceBoxWidth, 0}, {0.5f, 1});
    engine::Object& optionBuffer = manager.AddChild("BufferText");
    optionBuffer.Transform().Place({0.5f, 1}, {0, 0}, {metrics::kChoiceButtonWidth, metrics::kOptionLineHeight});
    ui::Label& optionText = Text(optionBuffer, OptionText());
    optionBuffer.SetActive(false);

    window.Add<Messages_Main>(Messages_Main::Parts{
        .messageText = &bodyText,
        .bufferText = &bufferText,
        .messageImage = &bubbleImage,
        .nameImageLeft = left.image,
        .nameTextLeft = left.label,
        .nameImageRight = right.image,
        .nameTextRight = right.label,
        .nameImageCenter = centre.image,
        .nameTextCenter = centre.label,
        .namePosition = &carrier,
        .characterMain = &portraits,
        .inputField = &answer,
        .screen = &canvas,
        .timerImage = &timerImage,
        .timerText = &timerText,
        .choiceImage = &choicePicture,
        .typeMessageL = &callLeft,
        .typeMessageR = &callRight,
        .choicePanel = &box,
    });
    manager.Add<ChoiceButtons_Manager>(ChoiceButtons_Manager::Parts{&box, ChoiceButtonTemplate, &optionText});

    BuildCurrencyPanel(canvas);
}

}  // namespace velmora::scenes
