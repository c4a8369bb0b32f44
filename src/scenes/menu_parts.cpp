/*
 * Builds the parts around the menu's pages and the contents of the options and account pages. Each
 * function creates a tree of objects under the given parent and then adds the controller
 * component, which receives references or pointers to the widgets made just before. The behaviour
 * behind the buttons therefore lies in those controllers, and here only the wiring and the layout
 * are decided. The notice, the story window and the windows for restarting and deleting start
 * inactive. Positions are in units of a layout 1080 wide, and many of them depend on a neighbour's
 * size.
 */
#include "scenes/menu_parts.h"

#include <string>

#include "account/accaunt_menu_control.h"
#include "account/delete_account.h"
#include "account/options_menu_control.h"
#include "account/settings_auth_ui.h"
#include "menu/controller_main_menu.h"
#include "menu/head_menu.h"
#include "menu/history_open_object.h"
#include "menu/restart_history_menu.h"
#include "platform/engine/object.h"
#include "platform/ui/aspect_fitter.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/vertical_layout.h"
#include "scenes/menu_promo.h"
#include "scenes/settings_switch.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"

namespace velmora::scenes {
namespace {

// The name does double duty: it names the button's object in the bar and is the argument of
// Button_Click, so it has to be one that the controller knows. The caption is only shown.
struct MenuEntry {
    const char* name;  // what the button passes
    const char* caption;
    std::string_view icon;
};
// The order here is the order in the bar from left to right. The width of a button follows from
// the number of entries, so a new entry narrows the others.
constexpr MenuEntry kMenu[] = {
    {"Rose", "Истории", theme::kMenuStoriesIcon},      {"Wolf", "Библиотека", theme::kMenuLibraryIcon},
    {"Store", "Магазин", theme::kMenuStoreIcon},       {"Account", "Профиль", theme::kMenuAccountIcon},
    {"Options", "Настройки", theme::kMenuOptionsIcon},
};

// Makes a pill and returns the label inside it. `x` is the pill's right edge, measured from the
// header's right edge: at -40 the pill reaches to -270, and the next one at -290 leaves a gap of
// 20.
ui::Label& Counter(engine::Object& header, std::string name, std::string_view icon, float x) {
    // The pill's name is built before `name` is moved into the label's object below; the other way
    // round it would be made from a moved-from string.
    engine::Object& pill = header.AddChild(name + "Pill");
    pill.Transform().Place({1, 0.5f}, {x, 0}, {230, 96}, {1, 0.5f});
    auto& ground = pill.Add<ui::Image>();
    ground.SetSprite(InterfaceSprite(theme::kHeaderPillSprite));
    ground.SetType(ui::Image::Type::kSliced);
    ground.SetTint(theme::kHeaderPill);
    engine::Object& mark = pill.AddChild("Icon");
    mark.Transform().Place({0, 0.5f}, {52, 0}, {76, 76});
    mark.Add<ui::Image>().SetSprite(InterfaceSprite(icon));
    engine::Object& count = pill.AddChild(std::move(name));
    count.Transform().Stretch(96, 0, 24, 0);
    return AddLabel(count, "0", theme::Counter());
}

// One row of the story window's stats: the icon and the total.
engine::Object& StatRow(engine::Object& panel) {
    engine::Object& row = panel.AddChild("Stat");
    // Only the size is set, because the panel's vertical layout places the rows. That layout
    // doesn't control its children's size, so 160 by 90 is kept.
    row.Transform().SetSizeDelta({160, 90});
    engine::Object& icon = row.AddChild("sprite");
    icon.Transform().Place({0, 0.5f}, {45, 0}, {80, 80});
    auto& sprite = icon.Add<ui::RawImage>();
    engine::Object& value = row.AddChild("valueText");
    value.Transform().Stretch(96, 0, 0, 0);
    auto& text = AddLabel(value, "0", theme::StatValue());
    row.Add<StatMenuObject>(sprite, text);
    return row;
}

// A restart button with the clock mark of its price.
ui::Button& RestartChoice(engine::Object& panel, std::string name, std::string_view caption, ButtonStyle style,
                          float y) {
    auto& button = AddButton(panel, std::move(name), caption, style, {0, y}, {760, theme::kButtonHeight}, {0.5f, 0});
    // With the pivot on the bottom edge, `y` is the distance from the panel's bottom to the
    // button's bottom.
    button.Owner().Transform().SetPivot({0.5f, 0});
    engine::Object& clock = button.Owner().AddChild("clockObject");
    clock.Transform().Place({1, 0.5f}, {-70, 0}, {70, 70});
    clock.Add<ui::Image>().SetSprite(InterfaceSprite(theme::kClockIcon));
    return button;
}

// The restart menu over the story window: the season from its first episode, or the current episode.
engine::Object& RestartWindow(engine::Object& frame) {
    engine::Object& page = frame.AddChild("restartGameWindow");
    page.Transform().Stretch();
    AddScrim(page);
    engine::Object& panel = AddPanel(page, "Panel", {0, 0}, {900, 860});
    auto& close = AddIconButton(panel, "closeButton", theme::kCloseSprite, {-70, -70}, {90, 90}, {1, 1});
    // AddIconButton has to put an image on the button's own object, as the pointer is used without
    // a check.
    close.Owner().Get<ui::Image>()->SetTint(theme::kInkDarkMuted);
    engine::Object& title = panel.AddChild("Title");
    title.Transform().Place({0.5f, 1}, {0, -150}, {700, 100});
    AddLabel(title, "Начать заново", theme::Heading());
    engine::Object& text = panel.AddChild("Text");
    text.Transform().Place({0.5f, 1}, {0, -300}, {760, 180});
    AddLabel(text, "Выборы, статы и образы вернутся к тому, какими были в начале. Повтор стоит одни часы.",
             theme::Body());
    auto& season = RestartChoice(panel, "seasonButton", "Сезон с начала", ButtonStyle::kPrimary, 230);
    auto& seria = RestartChoice(panel, "seriaButton", "Эту серию заново", ButtonStyle::kSecondary, 60);
    page.Add<RestartHistoryMenu>(season, seria, close);
    // Hidden until something activates it; the story window's controller gets it as
    // restartGameWindow.
    page.SetActive(false);
    return page;
}

}  // namespace

// Has to be called before the rest of the canvas is filled, so that both layers come first in
// sibling order. The shade follows the picture in order to tint it.
void MenuBackdrop(engine::Object& canvas) {
    engine::Object& backdrop = canvas.AddChild("Backdrop");
    backdrop.Transform().Stretch();
    backdrop.Add<ui::Image>().SetSprite(InterfaceSprite(theme::kMenuBackdrop));
    engine::Object& shade = canvas.AddChild("Shade");
    shade.Transform().Stretch();
    shade.Add<ui::Image>().SetTint(theme::kMenuShade);
}

void Header(engine::Object& canvas, float height) {
    engine::Object& header = canvas.AddChild("Header");
    header.Transform().Place({0.5f, 1}, {0, 0}, {1080, height}, {0.5f, 1});
    engine::Object& logo = header.AddChild("Logo");
    // The logo spans 50 to 470 from the left. The clock pill starts at 1080 - 290 - 230 = 560, so
    // 90 units are free between them.
    logo.Transform().Place({0, 0.5f}, {50, -6}, {420, 120}, {0, 0.5f});
    auto& name = AddLabel(logo, "Velmora", theme::Logo());
    name.SetAlignment(typesetting::HorizontalAlignment::kLeft, typesetting::VerticalAlignment::kMiddle);
    ui::Label& feathers = Counter(header, "featherText", theme::kFeatherIcon, -40);
    ui::Label& clocks = Counter(header, "currencyText", theme::kClockIcon, -290);
    // The clocks come first here though they are created second. Both are plain labels, so a swap
    // would compile and show each currency in the other's pill.
    header.Add<HeadMenu>(clocks, feathers);
}

void MenuBar(engine::Object& canvas, float height, Controller_MainMenu& menu) {
    engine::Object& bar = canvas.AddChild("MenuBar");
    bar.Transform().Place({0.5f, 0}, {0, 0}, {1080, height}, {0.5f, 0});
    auto& ground = bar.Add<ui::Image>();
    ground.SetSprite(InterfaceSprite(theme::kMenuBarSprite));
    ground.SetType(ui::Image::Type::kSliced);
    ground.SetTint(theme::kMenuBar);
    // Five entries give 1080 / 5 = 216 each.
    const float width = 1080.0f / static_cast<float>(std::size(kMenu));
    for (std::size_t i = 0; i < std::size(kMenu); ++i) {
        const MenuEntry& entry = kMenu[i];
        engine::Object& item = bar.AddChild(entry.name);
        // The half step puts the button's centre in the middle of its share: 108, 324, 540, 756
        // and 972.
        item.Transform().Place({0, 0.5f}, {width * (static_cast<float>(i) + 0.5f), 0}, {width, height});
        auto& button = item.Add<ui::Button>();
        engine::Object& icon = item.AddChild("Icon");
        icon.Transform().Place({0.5f, 0.5f}, {0, 24}, {84, 84});
        auto& image = icon.Add<ui::Image>();
        image.SetSprite(InterfaceSprite(entry.icon));
        image.SetTint(theme::kMenuIcon);
        engine::Object& caption = item.AddChild("Caption");
        caption.Transform().Place({0.5f, 0.5f}, {0, -54}, {width, 50});
        AddLabel(caption, entry.caption, theme::MenuCaption());
        const std::string name = entry.name;
        // The name is captured by value and doesn't depend on the loop's variables. The menu is
        // captured by reference, which is sound because the subscription is made through the menu
        // itself.
        menu.Subscribe(button.Clicked, [&menu, name] { menu.Button_Click(name); });
    }
}

engine::Object& ReconstructNotice(engine::Object& canvas) {
    engine::Object& page = canvas.AddChild("pageReconstruct");
    page.Transform().Stretch();
    AddScrim(page);
    engine::Object& panel = AddPanel(page, "Panel", {0, 0}, {900, 520});
    engine::Object& text = panel.AddChild("Text");
    text.Transform().Place({0.5f, 1}, {0, -170}, {800, 200});
    AddLabel(text, "Этот раздел ещё готовится. Загляните сюда чуть позже!", theme::Heading());
    auto& close = AddButton(panel, "buttonClose", "Понятно", ButtonStyle::kPrimary, {0, 60},
                            {520, theme::kButtonHeight}, {0.5f, 0});
    close.Owner().Transform().SetPivot({0.5f, 0});
    // The close button is handed to a component on the page itself, so the notice needs nothing
    // else to be dismissed.
    page.Add<ReconstructPage>(close);
    page.SetActive(false);
    return page;
}

// The frame covers the canvas and is what gets hidden and returned; the component that fills in a
// story sits on the window inside it. Texts are created empty or with a neutral value such as "0
// %".
engine::Object& StoryWindow(engine::Object& canvas) {
    engine::Object& frame = canvas.AddChild("windowHistory");
    frame.Transform().Stretch();
    // The dimming is an image on the frame itself and not a child, so that the window panel added
    // next is the frame's first child. The restart window has to come after it for the same
    // reason.
    frame.Add<ui::Image>().SetTint(theme::kScrim);
    engine::Object& window = AddPanel(frame, "HistoryOpen", {0, 0}, {1000, 1760});

    engine::Object& cover = window.AddChild("rawImage");
    cover.Transform().Place({0.5f, 1}, {0, -40}, {920, 690}, {0.5f, 1});
    auto& rawImage = cover.Add<ui::RawImage>();
    // The covers stand upright; the window shows the band of them that holds the title.
    rawImage.SetUvRect(theme::kStoryWindowCoverBand);
    auto& close = AddIconButton(window, "buttonClose", theme::kCloseSprite, {-80, -80}, {110, 110}, {1, 1});
    close.Owner().Get<ui::Image>()->SetTint(theme::kInk);

    engine::Object& season = window.AddChild("seasonText");
    season.Transform().Place({0, 1}, {60, -780}, {400, 70}, {0, 0.5f});
    auto& seasonText = AddLabel(season, "", theme::Heading());
    seasonText.SetAlignment(typesetting::HorizontalAlignment::kLeft, typesetting::VerticalAlignment::kMiddle);
    engine::Object& seria = window.AddChild("seriaText");
    seria.Transform().Place({0, 1}, {60, -850}, {400, 60}, {0, 0.5f});
    auto& seriaText = AddLabel(seria, "", theme::Body());
    seriaText.SetAlignment(typesetting::HorizontalAlignment::kLeft, typesetting::VerticalAlignment::kMiddle);
    engine::Object& percent = window.AddChild("textPercent");
    // The percentage stands halfway between the two lines on the left, (780 + 850) / 2 = 815, and
    // so is centred against both.
    percent.Transform().Place({1, 1}, {-60, -815}, {300, 110}, {1, 0.5f});
    auto& textPercent = AddLabel(percent, "0 %", theme::Percent());
    textPercent.SetAlignment(typesetting::HorizontalAlignment::kRight, typesetting::VerticalAlignment::kMiddle);

    engine::Object& stats = window.AddChild("statsPanel");
    // The panel is 200 wide and 60 from the right, so it starts at x = 740 in the window of 1000.
    // The description ends exactly there, 60 + 680, and widening either makes them overlap.
    stats.Transform().Place({1, 1}, {-60, -900}, {200, 300}, {1, 1});
    // Rows hang from the upper right corner and keep their own size; new ones need no position.
    stats.Add<ui::VerticalLayout>().SetOptions({.spacing = 10,
                                                .childAlignment = ui::Alignment::kUpperRight,
                                                .controlChildWidth = false,
                                                .controlChildHeight = false});

    engine::Object& description = window.AddChild("descriptionText");
    description.Transform().Place({0, 1}, {60, -920}, {680, 300}, {0, 1});
    auto& descriptionText = AddLabel(description, "", theme::Description());

    engine::Object& construct = window.AddChild("constructObject");
    // The same rectangle as the description's, so the two are alternatives and would overlap if
    // both had text. This one starts hidden.
    construct.Transform().Place({0, 1}, {60, -920}, {680, 300}, {0, 1});
    auto& constructText = AddLabel(construct, "", theme::Heading());
    construct.SetActive(false);

    auto& play = AddButton(window, "buttonPlay", "Играть", ButtonStyle::kPrimary, {0, 230}, {880, 150}, {0.5f, 0});
    play.Owner().Transform().SetPivot({0.5f, 0});
    // The clock mark is a separate object passed to the controller on its own, so it can be
    // switched without touching the button.
    engine::Object& clock = play.Owner().AddChild("clockObject");
    clock.Transform().Place({1, 0.5f}, {-70, 0}, {70, 70});
    clock.Add<ui::Image>().SetSprite(InterfaceSprite(theme::kClockIcon));
    auto& wardrobe =
        AddButton(window, "buttonWardrobe", "Гардероб", ButtonStyle::kSecondary, {-225, 60}, {430, 140}, {0.5f, 0});
    wardrobe.Owner().Transform().SetPivot({0.5f, 0});
    auto& restart =
        AddButton(window, "buttonRestart", "Начать заново", ButtonStyle::kSecondary, {225, 60}, {430, 140}, {0.5f, 0});
    restart.Owner().Transform().SetPivot({0.5f, 0});

    engine::Object& restartWindow = RestartWindow(frame);

    // The addresses point at components and objects owned by the tree built above. StatRow is
    // passed as a function that makes a row in the given panel.
    window.Add<HistoryOpenObject>(HistoryOpenObject::Parts{
        .rawImage = &rawImage,
        .descriptionText = &descriptionText,
        .seriaText = &seriaText,
        .seasonText = &seasonText,
        .statsPanel = &stats,
        .statTemplate = StatRow,
        .restartGameWindow = &restartWindow,
        .clockObject = &clock,
        .buttonWardrobe = &wardrobe,
        .buttonPlay = &play,
        .buttonRestart = &restart,
        .buttonClose = &close,
        .constructObject = &construct,
        .constructText = &constructText,
        .textPercent = &textPercent,
    });
    frame.SetActive(false);
    return frame;
}

void OptionsPage(engine::Object& page) {
    engine::Object& panel = AddPanel(page, "Panel", {0, -200}, {900, 1260}, {0.5f, 1});
    // The panel hangs by its top edge, 200 below the page's top, so a change of its height moves
    // only the bottom.
    panel.Transform().SetPivot({0.5f, 1});
    // The members are initialised in the order written, and each call also creates its widgets, so
    // this is the order of the children too. It isn't the order on the screen: the buttons' y
    // counts up from the panel's bottom, which puts support (690) on top, then policy (520),
    // agreement (355) and promocode (190).
    OptionsMenuControl::Parts parts{
        .musicSlider = &AddSettingSwitch(panel, "Music", "Музыка", 50),
        .soundSlider = &AddSettingSwitch(panel, "Sound", "Звуки", 190),
        .pushSlider = &AddSettingSwitch(panel, "Push", "Напоминания", 330),
        .buttonPolicy = &AddButton(panel, "policyButton", "Политика конфиденциальности", ButtonStyle::kSecondary,
                                   {0, 520}, {760, theme::kButtonHeight}, {0.5f, 0}),
        .buttonAgreement = &AddButton(panel, "agreementButton", "Пользовательское соглашение", ButtonStyle::kSecondary,
                                      {0, 355}, {760, theme::kButtonHeight}, {0.5f, 0}),
        .buttonSupport = &AddButton(panel, "supportButton", "Написать в поддержку", ButtonStyle::kPrimary, {0, 690},
                                    {760, theme::kButtonHeight}, {0.5f, 0}),
        .buttonPromocode = &AddButton(panel, "promocodeButton", "Ввести промокод", ButtonStyle::kSecondary, {0, 190},
                                      {760, theme::kButtonHeight}, {0.5f, 0}),
        .windowCode = &PromoCodeWindow(page),
    };
    page.Add<OptionsMenuControl>(parts);
    AddDocumentPanel(page);
}

void AccountPage(engine::Object& page, engine::Object& windowLinkEmail) {
    engine::Object& panel = AddPanel(page, "Panel", {0, -200}, {900, 560}, {0.5f, 1});
    panel.Transform().SetPivot({0.5f, 1});
    engine::Object& id = panel.AddChild("textUID");
    id.Transform().Place({0.5f, 1}, {0, -90}, {780, 90});
    auto& uid = AddLabel(id, "UID: ", theme::Body());
    uid.SetTextColor(theme::kInkDark);
    auto& copy = AddButton(panel, "copyButton", "Скопировать UID", ButtonStyle::kPrimary, {0, 279},
                           {760, theme::kButtonHeight}, {0.5f, 0});
    auto& remove = AddButton(panel, "deleteButton", "Удалить аккаунт", ButtonStyle::kSecondary, {0, 115},
                             {760, theme::kButtonHeight}, {0.5f, 0});
    // The block grows with its buttons: the two links are there for a guest only.
    engine::Object& block = AddPanel(page, "AccountBlock", {0, -800}, {900, 230}, {0.5f, 1});
    // Growth goes downwards because the top edge is fixed at -800. The panel above ends at 200 +
    // 560 = 760, so the gap of 40 stays the same for any number of buttons.
    block.Transform().SetPivot({0.5f, 1});
    block.Add<ui::VerticalLayout>().SetOptions({.padding = {.top = 45, .bottom = 45},
                                                .spacing = 24,
                                                .childAlignment = ui::Alignment::kUpperCenter,
                                                .controlChildWidth = false,
                                                .controlChildHeight = false});
    // The height given above is only a starting value: vertically the block takes the size its
    // layout asks for, which is 90 of padding, the buttons and 24 between neighbours. The width
    // stays at 900.
    block.Add<ui::ContentSizeFitter>().SetFit(ui::ContentSizeFitter::Fit::kUnconstrained,
                                              ui::ContentSizeFitter::Fit::kPreferredSize);
    const engine::Vec2 size{760, theme::kButtonHeight};
    // The positions are zero since the layout sets them. The order of creation is the order from
    // top to bottom, with e-mail first.
    auto& linkEmail = AddButton(block, "buttonLinkEmail", "Привязать почту", ButtonStyle::kPrimary, {0, 0}, size);
    auto& linkVK = AddButton(block, "buttonLinkVK", "Привязать VK ID", ButtonStyle::kSecondary, {0, 0}, size);
    auto& change = AddButton(block, "buttonChange", "Сменить аккаунт", ButtonStyle::kSecondary, {0, 0}, size);
    // The VK button comes before the e-mail button here, the reverse of their order on the screen.
    // Both have the same type, so the compiler wouldn't notice a swap.
    page.Add<SettingsAuthUI>(linkVK, linkEmail, change, windowLinkEmail);

    // A child of the page, so it goes away with the page when another one is opened.
    engine::Object& window = page.AddChild("windowDeleteAccount");
    window.Transform().Stretch();
    window.SetActive(false);
    AddScrim(window);
    engine::Object& confirm = AddPanel(window, "Panel", {0, 0}, {900, 560});
    engine::Object& question = confirm.AddChild("Question");
    question.Transform().Place({0.5f, 1}, {0, -160}, {780, 240});
    AddLabel(question, "Удалить аккаунт? Прогресс историй, выборы, валюта и покупки будут удалены без возврата.",
             theme::Body())
        .SetTextColor(theme::kInkDark);
    // At 370 wide and 195 from the middle the two buttons leave 20 between them and span 760, the
    // width of the page's other buttons.
    auto& yes = AddButton(confirm, "yesButton", "Удалить", ButtonStyle::kPrimary, {-195, 120},
                          {370, theme::kButtonHeight}, {0.5f, 0});
    auto& no = AddButton(confirm, "noButton", "Отмена", ButtonStyle::kSecondary, {195, 120},
                         {370, theme::kButtonHeight}, {0.5f, 0});
    window.Add<DeleteAccount>(yes, no);
    // Added last because it needs the UID label, both buttons and the finished confirmation
    // window.
    page.Add<AccauntMenuControl>(uid, copy, remove, window);
}

}  // namespace velmora::scenes
