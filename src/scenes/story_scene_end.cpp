// The end-of-episode window over the end picture: a card with the heading, one row per stat and the feathers row,
// the video offer, and the main-menu button, whose place the save bar takes once it is pressed.
#include "content/load_slider_control.h"
#include "core/data_main.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/vertical_layout.h"
#include "scenes/story_scene.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "story/view/end_screen_contoller.h"
#include "story/view/end_screen_rows.h"
#include "story/view/stat_end_object.h"

namespace velmora::scenes {
namespace {

// Lays out the fixed parts of the end screen under the object passed in, then attaches
// EndScreenContoller to that object with pointers to them. The controller comes last because its
// Parts need the buttons, the rows container and the save bar to exist already. Stat rows are not
// made here: StatRow is handed over as a function, while the card is sized beforehand from the
// current story's stat count, so that count has to match the rows added later.
constexpr float kCardWidth = 960;
constexpr float kRowsInset = 40;
constexpr float kRowsTop = 200;
constexpr float kIconSize = 110;
constexpr float kIconInset = 40;
constexpr float kNameLeft = 180;
constexpr float kNameWidth = 400;
constexpr float kValueWidth = 260;
constexpr float kValueInset = 48;
// The main-menu button wears the story's choice card, drawn 980 by 170.
constexpr engine::Vec2 kMainMenuSize{840, 146};
constexpr engine::Vec2 kVideoSize{kMainMenuSize.x, theme::kButtonHeight};
constexpr float kButtonsBottom = 150;
// Counted from the main-menu button's lower edge: that button spans 150 to 296 and the video
// button starts at 150 + 190 = 340, which leaves a gap of 44.
constexpr float kVideoRise = 190;
constexpr engine::Vec2 kBarSize{760, 36};

// Builds a row with blank labels and returns the component that was given its icon and both
// labels, so a caller can fill the row without searching its children.
StatEndObject& StatRow(engine::Object& parent) {
    engine::Object& row = parent.AddChild("StatObject");
    row.Transform().SetSizeDelta({0, kEndRowHeight});
    row.Add<ui::Image>().SetHitTarget(false);

    engine::Object& icon = row.AddChild("Icon");
    icon.Transform().Place({0, 0.5f}, {kIconInset, 0}, {kIconSize, kIconSize}, {0, 0.5f});
    auto& iconImage = icon.Add<ui::Image>();
    iconImage.SetPreserveAspect(true);
    iconImage.SetHitTarget(false);

    engine::Object& name = row.AddChild("Name");
    name.Transform().Place({0, 0.5f}, {kNameLeft, 0}, {kNameWidth, kEndRowHeight}, {0, 0.5f});
    typesetting::Style nameStyle = theme::Body();
    nameStyle.color = {theme::kInkDark.r, theme::kInkDark.g, theme::kInkDark.b, theme::kInkDark.a};
    nameStyle.horizontal = typesetting::HorizontalAlignment::kLeft;
    ui::Label& nameText = AddLabel(name, "", nameStyle);

    engine::Object& value = row.AddChild("Value");
    // Anchor and pivot are both on the right, so the value ends 48 short of the row's edge at any
    // row width.
    value.Transform().Place({1, 0.5f}, {-kValueInset, 0}, {kValueWidth, kEndRowHeight}, {1, 0.5f});
    typesetting::Style valueStyle = theme::StatValue();
    valueStyle.horizontal = typesetting::HorizontalAlignment::kRight;
    ui::Label& valueText = AddLabel(value, "", valueStyle);

    return row.Add<StatEndObject>(iconImage, nameText, valueText);
}

engine::Object& SaveBar(engine::Object& window) {
    // The y is 150 + 146 / 2 = 223, the mid-height of the main-menu button, so the bar follows
    // when that button's place or height changes.
    engine::Object& bar = AddProgressBar(window, "SliderSave", {0.5f, 0}, {0, kButtonsBottom + kMainMenuSize.y / 2},
                                         kBarSize, "Сохраняем прогресс…");
    // The lookup is dereferenced directly, so AddProgressBar must keep making a child of this name
    // with a label on it.
    bar.Add<LoadSliderControl>(*bar.Find("textPercent")->Get<ui::Label>());
    return bar;
}

ui::Button& MainMenuButton(engine::Object& window) {
    engine::Object& object = window.AddChild("ButtonMainMenu");
    object.Transform().Place({0.5f, 0}, {0, kButtonsBottom}, kMainMenuSize, {0.5f, 0});
    object.Add<ui::Image>();
    auto& button = object.Add<ui::Button>();
    engine::Object& text = object.AddChild("Text");
    // The inset of 8 at the top against 0 at the bottom sets the caption's middle 4 below the
    // button's.
    text.Transform().Stretch(40, 0, 40, 8);
    AddLabel(text, "В главное меню", theme::ButtonCaption());
    return button;
}

}  // namespace

void BuildEndScreen(engine::Object& endScreen) {
    AddScrim(endScreen);
    // The card is drawn for the story's list of stats, which the window fills when it opens.
    const int stats =
        Data_Main::CurrentStorySelect >= 1 ? static_cast<int>(Data_Main::CurrentHistory().StatsData.size()) : 0;
    // With no story selected the count is 0 and the card is sized for an empty list.
    const float rowsHeight = StatsListHeight(stats);
    engine::Object& card = AddPanel(endScreen, "Card", {0, 120}, {kCardWidth, kRowsTop + rowsHeight + kRowsInset + 40});
    engine::Object& heading = card.AddChild("Heading");
    heading.Transform().Place({0.5f, 1}, {0, -70}, {kCardWidth - 80, 90});
    AddLabel(heading, "Серия пройдена", theme::Heading());
    engine::Object& subtitle = card.AddChild("Subtitle");
    subtitle.Transform().Place({0.5f, 1}, {0, -140}, {kCardWidth - 80, 60});
    AddLabel(subtitle, "Что изменилось за эту серию", theme::Body());

    engine::Object& rows = card.AddChild("Stats");
    rows.Transform().SetAnchors({0, 1}, {1, 1});
    // The top pivot keeps the first row 200 below the card's top edge, and the list grows downward
    // from there.
    rows.Transform().SetPivot({0.5f, 1});
    rows.Transform().SetAnchoredPosition({0, -kRowsTop});
    ui::VerticalLayoutOptions layout;
    layout.padding = {kRowsInset, kRowsInset, 0, 0};
    layout.childAlignment = ui::Alignment::kUpperCenter;
    // Rows keep the kEndRowHeight that StatRow gives them.
    layout.controlChildHeight = false;
    rows.Add<ui::VerticalLayout>().SetOptions(layout);

    ui::Button& video = AddButton(endScreen, "ButtonADS", "Ещё 2 пера за видео", ButtonStyle::kPrimary,
                                  {0, kButtonsBottom + kVideoRise}, kVideoSize, {0.5f, 0});
    video.Owner().Transform().SetPivot({0.5f, 0});
    ui::Button& mainMenu = MainMenuButton(endScreen);
    engine::Object& bar = SaveBar(endScreen);

    endScreen.Add<EndScreenContoller>(EndScreenContoller::Parts{&mainMenu, &rows, StatRow, &bar, &video});
}

}  // namespace velmora::scenes
