// Scene 1: the main menu. A header with the two currencies, the pages that the menu bar switches between, and the
// story window over them.
#include <string>

#include "core/data_main.h"
#include "menu/controller_horizontal_scrolling.h"
#include "menu/controller_main_menu.h"
#include "menu/head_menu.h"
#include "menu/history_object.h"
#include "platform/engine/stage.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/mask.h"
#include "platform/ui/raw_image.h"
#include "scenes/menu_ads.h"
#include "scenes/menu_bonus.h"
#include "scenes/menu_parts.h"
#include "scenes/menu_shop.h"
#include "scenes/scene_list.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"

namespace velmora::scenes {
namespace {

constexpr float kHeaderHeight = 200;
constexpr float kMenuBarHeight = 210;
constexpr float kCardWidth = 760;
constexpr float kCardHeight = 1240;
// The cover is drawn at 3:4, so 780 high gives 585 wide. With its top 30 below the card's edge it
// ends at 810, which leaves 430 of the card's 1240 for the description (200 to 410 from the
// bottom) and the button.
constexpr float kCoverHeight = 780;

// The page fills the canvas between the menu bar and the header, so both heights must match those
// passed to MenuBar and Header. An empty heading adds no title object at all, which leaves the top
// of the page free.
engine::Object& Page(engine::Object& canvas, std::string name, std::string_view heading) {
    engine::Object& page = canvas.AddChild(std::move(name));
    page.Transform().Stretch(0, kMenuBarHeight, 0, kHeaderHeight);
    if (!heading.empty()) {
        engine::Object& title = page.AddChild("Heading");
        title.Transform().Place({0.5f, 1}, {0, -90}, {960, 110});
        AddLabel(title, heading, theme::PageHeading());
    }
    return page;
}

// A full card of the carousel: the cover, the story's description and its open button.
engine::Object& FullCard(engine::Object& parent) {
    engine::Object& card = parent.AddChild("Card");
    card.Transform().Place({0, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
    auto& frame = card.Add<ui::Image>();
    frame.SetSprite(InterfaceSprite(theme::kCardSprite));
    frame.SetType(ui::Image::Type::kSliced);
    frame.SetTint(theme::kCard);
    engine::Object& cover = card.AddChild("rawImage");
    cover.Transform().Place({0.5f, 1}, {0, -30}, {kCoverHeight * 3 / 4, kCoverHeight}, {0.5f, 1});
    auto& rawImage = cover.Add<ui::RawImage>();
    engine::Object& description = card.AddChild("descriptionText");
    description.Transform().Place({0.5f, 0}, {0, 200}, {kCardWidth - 80, 210}, {0.5f, 0});
    auto& text = AddLabel(description, "", theme::CardDescription());
    auto& open = AddButton(card, "buttonOpen", "Читать", ButtonStyle::kPrimary, {0, 40},
                           {kCardWidth - 200, theme::kButtonHeight}, {0.5f, 0});
    // The pivot goes to the bottom edge so that the 40 above is the gap under the button, whatever
    // its height.
    open.Owner().Transform().SetPivot({0.5f, 0});
    card.Add<HistoryObject>(rawImage, text, open);
    return card;
}

// A short card of the library: the cover alone, side by side with the others, which opens the story window when
// tapped.
engine::Object& ShortCard(engine::Object& parent) {
    constexpr float kWidth = 320, kHeight = 427, kGap = 24;
    // The index is read before the new child is added, so the first card gets 0. With a step of
    // 344 the first three stand at x = -344, 0 and 344, centred as a row. Every child of the
    // parent counts, so anything but cards in it would shift them.
    const float index = static_cast<float>(parent.Children().size());
    engine::Object& card = parent.AddChild("Card");
    card.Transform().Place({0.5f, 1}, {(index - 1) * (kWidth + kGap), -40}, {kWidth, kHeight}, {0.5f, 1});
    engine::Object& cover = card.AddChild("rawImage");
    cover.Transform().Stretch();
    auto& rawImage = cover.Add<ui::RawImage>();
    // HistoryObject is built from a cover, a text and a button, as in the full card. Here the text
    // and the button get no place or picture of their own and serve only to fill those parts.
    engine::Object& description = card.AddChild("descriptionText");
    auto& text = AddLabel(description, "", theme::CardDescription());
    engine::Object& open = card.AddChild("buttonOpen");
    auto& button = open.Add<ui::Button>();
    auto& history = card.Add<HistoryObject>(rawImage, text, button);
    auto& tap = card.Add<ui::Button>();
    // The tap on the card as a whole goes through a second button, subscribed through the card's
    // own HistoryObject.
    history.Subscribe(tap.Clicked, &HistoryObject::Click_History);
    return card;
}

void Carousel(engine::Object& page) {
    engine::Object& viewport = page.AddChild("Carousel");
    // The top 120 units of the page stay outside the viewport and its mask; the ads button stands
    // in that region.
    viewport.Transform().Stretch(0, 0, 0, 120);
    // The neighbouring cards peek in from the screen's edges and end there, also in a window wider than the screen.
    viewport.Add<ui::Mask>();
    engine::Object& content = viewport.AddChild("Content");
    // The content's left edge, not its middle, lies on the viewport's centre. A card is anchored
    // by its centre to that edge, so at x = 0 the first card is centred on the screen.
    content.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    content.Transform().SetPivot({0, 0.5f});
    content.Transform().SetSizeDelta({kCardWidth, kCardHeight});
    // FullCard is passed as a function: the controller gets the means to make cards, and their
    // width, instead of ready cards.
    auto& carousel = content.Add<Controller_HorizontalScrolling>(FullCard, kCardWidth);
    carousel.SetHitTarget(true);
}

void Library(engine::Object& page) {
    engine::Object& list = page.AddChild("Library");
    // The heading is centred 90 below the page's top and 110 high, so it ends at 145; the list
    // starts 35 below that.
    list.Transform().Stretch(0, 0, 0, 180);
    list.Add<Histories_Content>(ShortCard);
}

}  // namespace

// The order of the calls matters: the pages and windows come first, then the controller that takes
// their addresses, then the menu bar whose buttons subscribe through the controller. Of the five
// pages only pageMain is left active.
void BuildMainMenuScene(engine::Scene& scene) {
    engine::Object& canvas = scene.Create("Canvas");
    canvas.Transform().Stretch();
    MenuBackdrop(canvas);

    engine::Object& pageMain = Page(canvas, "pageMain", "");
    Carousel(pageMain);
    AdsButton(pageMain);
    engine::Object& pageWolf = Page(canvas, "pageWolf", "Все истории");
    Library(pageWolf);
    pageWolf.SetActive(false);
    engine::Object& pageStore = Page(canvas, "pageStore", "Магазин");
    ShopPage(pageStore, canvas);
    pageStore.SetActive(false);
    engine::Object& pageAccount = Page(canvas, "pageAccount", "Профиль");
    pageAccount.SetActive(false);
    engine::Object& pageOptions = Page(canvas, "pageOptions", "Настройки");
    // The e-mail window has to exist before AccountPage, which takes it by reference. It is a
    // child of the canvas and not of the page, so it isn't confined to the page's area.
    engine::Object& windowLinkEmail = BuildSignInEmail(canvas, EmailWindow::kLinkOnly);
    AccountPage(pageAccount, windowLinkEmail);
    OptionsPage(pageOptions);
    pageOptions.SetActive(false);

    Header(canvas, kHeaderHeight);
    // Header must have run by now: its object is looked up by name and the result is dereferenced
    // without a check.
    ClockCountdown(*canvas.Child("Header"));
    engine::Object& pageReconstruct = ReconstructNotice(canvas);
    engine::Object& windowHistory = StoryWindow(canvas);
    engine::Object& pageBonusDay = BonusDayWindow(canvas);

    auto& menu = canvas.Add<Controller_MainMenu>(Controller_MainMenu::Pages{
        .windowHistory = &windowHistory,
        .pageMain = &pageMain,
        .pageOptions = &pageOptions,
        .pageAccount = &pageAccount,
        .pageWolf = &pageWolf,
        .pageStore = &pageStore,
        .pageBonusDay = &pageBonusDay,
        .pageReconstruct = &pageReconstruct,
    });
    MenuBar(canvas, kMenuBarHeight, menu);
    // The menu bar was added after these windows and would otherwise follow them in sibling order.
    // The bonus window is moved last, so it ends up after the other two.
    windowHistory.SetAsLastSibling();
    windowLinkEmail.SetAsLastSibling();
    pageBonusDay.SetAsLastSibling();
}

}  // namespace velmora::scenes
