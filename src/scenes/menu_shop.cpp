/*
 * Builds the shop page as one scrolling column and, apart from it, the window that follows a
 * payment. ShopPage drives the rest: it takes the list's content object from ScrollingList and
 * appends rows to it, so the order of the calls is the order on screen. The tiles in a row are
 * placed by hand around the row's centre. A product id ties a tile together: it finds the amounts
 * in the product table and is handed to the IAPButtonView that looks after the price caption.
 */
#include "scenes/menu_shop.h"

#include <string>
#include <string_view>

#include "economy/iap_button_view.h"
#include "economy/iap_manager.h"
#include "economy/payment_russia_control.h"
#include "economy/product_table.h"
#include "economy/store_controller.h"
#include "economy/window_payment_status.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/vertical_layout.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"

namespace velmora::scenes {
namespace {

constexpr float kHeadingSpace = 170;
constexpr float kShopPadding = 30;
constexpr float kSectionSpacing = 24;
constexpr float kSectionTitleHeight = 70;
constexpr engine::Vec2 kTileSize{320, 380};
constexpr float kTileGap = 30;
constexpr engine::Vec2 kOfferSize{485, 490};
constexpr float kIconSize = 130;
constexpr engine::Vec2 kPriceButtonSize{270, 110};

// `object` is both the name given to the tile and the key by which ShopPage finds that tile again
// for Store_Controller.
struct Offer {
    std::string_view product;
    const char* object;
    const char* title;
};
constexpr Offer kOffers[] = {
    {"start_box", "buttonStartBox", "Стартовый набор"},
    {"month_box", "buttonMonthBox", "Набор месяца"},
};
constexpr std::string_view kClockProducts[] = {"clock_1", "clock_2", "clock_3"};
// The second row names two products, so its third element is an empty view. ShopPage tests that
// element to learn how many tiles the row has.
constexpr std::string_view kFeatherRows[][3] = {{"feather_1", "feather_2", "feather_3"}, {"feather_4", "feather_5"}};

// Needs a button with a direct child "Text" that carries a Label, since both lookups are
// dereferenced at once.
ui::Label& Caption(ui::Button& button) {
    return *button.Owner().Child("Text")->Get<ui::Label>();
}

// A row of the shop's list, as tall as what it holds.
engine::Object& Row(engine::Object& content, std::string name, float height) {
    engine::Object& row = content.AddChild(std::move(name));
    // The caller states the height because the tiles inside are placed at fixed positions and
    // nothing here measures them.
    row.Add<ui::LayoutElement>().SetPreferredHeight(height);
    return row;
}

void SectionTitle(engine::Object& content, std::string name, std::string_view title) {
    engine::Object& row = Row(content, std::move(name), kSectionTitleHeight);
    engine::Object& text = row.AddChild("Text");
    text.Transform().Stretch();
    typesetting::Style style = theme::PageHeading();
    // Changes a local copy, so the shared page heading keeps its own size.
    style.size = theme::kSubtitleSize;
    AddLabel(text, title, style);
}

// The button that buys `product`, with its price as its caption.
void PriceButton(engine::Object& tile, std::string_view product) {
    // The caption starts empty; IAPButtonView receives the label together with its own copy of the
    // product id.
    auto& button = AddButton(tile, "buttonBuy_" + std::string(product), "", ButtonStyle::kPrimary, {0, 30},
                             kPriceButtonSize, {0.5f, 0});
    // With the pivot on the bottom edge, the position is the gap below the button: it spans 30 to
    // 140 units above the tile's bottom.
    button.Owner().Transform().SetPivot({0.5f, 0});
    button.Owner().Add<IAPButtonView>(Caption(button), std::string(product));
}

void Icon(engine::Object& tile, std::string_view sprite, engine::Vec2 position) {
    engine::Object& icon = tile.AddChild("Icon");
    // Anchor and pivot are both at the top centre, so a negative y is the distance from the tile's
    // top to the icon's top edge.
    icon.Transform().Place({0.5f, 1}, position, {kIconSize, kIconSize}, {0.5f, 1});
    icon.Add<ui::Image>().SetSprite(InterfaceSprite(sprite));
}

// In a currency tile the parts fit without slack: icon 30 to 160 below the top, amount 170 to 240,
// button 240 to 350 of 380. A taller part means moving the others.
void Amount(engine::Object& tile, std::string text, float y) {
    engine::Object& amount = tile.AddChild("amountText");
    amount.Transform().Place({0.5f, 1}, {0, y}, {kTileSize.x - 20, 70}, {0.5f, 1});
    AddLabel(amount, text, theme::Heading());
}

// A tile of one currency: its picture, how much of it, and the price.
void CurrencyTile(engine::Object& row, std::string_view product, int index, int count) {
    const auto known = economy::FindProduct(product);
    // An id missing from the table still gives a tile, with the feather icon, an empty amount and
    // a price button. A product that has clocks shows the clocks, even if it has feathers too.
    const bool clocks = known && known->clocks > 0;
    const float width = static_cast<float>(count) * kTileSize.x + static_cast<float>(count - 1) * kTileGap;
    // Centres the group on the row. Three tiles are 3 * 320 + 2 * 30 = 1020 wide, with centres at
    // -350, 0 and 350; two are 670 wide, with centres at -175 and 175.
    const float x = -width / 2 + kTileSize.x / 2 + static_cast<float>(index) * (kTileSize.x + kTileGap);
    engine::Object& tile = AddPanel(row, std::string(product), {x, 0}, kTileSize, {0.5f, 0.5f});
    Icon(tile, clocks ? theme::kClockIcon : theme::kFeatherIcon, {0, -30});
    Amount(tile, known ? std::to_string(clocks ? known->clocks : known->feathers) : std::string(), -170);
    PriceButton(tile, product);
}

// An offer shows both currencies side by side, feathers 90 left of the centre and clocks 90 right,
// each amount under its icon. An unknown product leaves both amounts empty.
void OfferTile(engine::Object& row, const Offer& offer, float x) {
    const auto known = economy::FindProduct(offer.product);
    engine::Object& tile = AddPanel(row, offer.object, {x, 0}, kOfferSize, {0.5f, 0.5f});
    engine::Object& title = tile.AddChild("titleText");
    title.Transform().Place({0.5f, 1}, {0, -24}, {kOfferSize.x - 40, 80}, {0.5f, 1});
    typesetting::Style titleStyle = theme::Heading();
    titleStyle.size = theme::kSubtitleSize;
    AddLabel(title, offer.title, titleStyle);
    Icon(tile, theme::kFeatherIcon, {-90, -110});
    Icon(tile, theme::kClockIcon, {90, -110});
    engine::Object& feathers = tile.AddChild("feathersText");
    feathers.Transform().Place({0.5f, 1}, {-90, -250}, {200, 60}, {0.5f, 1});
    AddLabel(feathers, known ? std::to_string(known->feathers) : std::string(), theme::Heading());
    engine::Object& clocks = tile.AddChild("clocksText");
    clocks.Transform().Place({0.5f, 1}, {90, -250}, {200, 60}, {0.5f, 1});
    AddLabel(clocks, known ? std::to_string(known->clocks) : std::string(), theme::Heading());
    PriceButton(tile, offer.product);
}

engine::Object& ScrollingList(engine::Object& page) {
    ui::VerticalLayoutOptions options;
    options.padding = {kShopPadding, kShopPadding, kShopPadding, kShopPadding};
    options.spacing = kSectionSpacing;
    const VerticalScroll shop = AddVerticalScroll(page, &options);
    shop.scroll.Owner().Transform().Stretch(0, 0, 0, kHeadingSpace);
    shop.scroll.SetMovement(ui::ScrollView::Movement::kClamped);
    return shop.content;
}

// The status text and the button's caption are created empty and handed to WindowPaymentStatus,
// which sits on the window itself. The window starts hidden.
engine::Object& PaymentStatusWindow(engine::Object& canvas) {
    engine::Object& window = canvas.AddChild("windowPaymentStatus");
    window.Transform().Stretch();
    AddScrim(window);
    engine::Object& panel = AddPanel(window, "Panel", {0, 0}, {900, 560});
    engine::Object& status = panel.AddChild("statusText");
    status.Transform().Place({0.5f, 1}, {0, -70}, {800, 250}, {0.5f, 1});
    ui::Label& statusText = AddLabel(status, "", theme::Heading());
    auto& button = AddButton(panel, "buttonPaymentStatus", "", ButtonStyle::kPrimary, {0, 60},
                             {520, theme::kButtonHeight}, {0.5f, 0});
    button.Owner().Transform().SetPivot({0.5f, 0});
    window.Add<WindowPaymentStatus>(statusText, Caption(button), button.Owner());
    window.SetActive(false);
    return window;
}

}  // namespace

void ShopPage(engine::Object& pageStore, engine::Object& canvas) {
    engine::Object& content = ScrollingList(pageStore);

    engine::Object& offers = Row(content, "OffersRow", kOfferSize.y);
    // The centres lie 257.5 units either side of the middle, which leaves a gap of 30 between the
    // two tiles.
    OfferTile(offers, kOffers[0], -(kOfferSize.x + kTileGap) / 2);
    OfferTile(offers, kOffers[1], (kOfferSize.x + kTileGap) / 2);
    // Must follow both OfferTile calls, because the tiles are looked up by name and dereferenced.
    // The order of the arguments follows kOffers.
    content.Add<Store_Controller>(*offers.Child(kOffers[0].object), *offers.Child(kOffers[1].object));

    SectionTitle(content, "ClocksTitle", "Часы");
    engine::Object& clocks = Row(content, "ClocksRow", kTileSize.y);
    for (int i = 0; i < 3; ++i) CurrencyTile(clocks, kClockProducts[i], i, 3);

    SectionTitle(content, "FeathersTitle", "Перья");
    for (int row = 0; row < 2; ++row) {
        engine::Object& feathers = Row(content, "FeathersRow" + std::to_string(row + 1), kTileSize.y);
        const int count = kFeatherRows[row][2].empty() ? 2 : 3;
        for (int i = 0; i < count; ++i) CurrencyTile(feathers, kFeatherRows[row][i], i, count);
    }

    // The payments are followed while the menu is open, whichever page is shown.
    engine::Object& window = PaymentStatusWindow(canvas);
    // An object beside the window rather than inside it, so hiding the window does not deactivate
    // the payment components.
    engine::Object& payments = canvas.AddChild("Payments");
    payments.Add<IAPManager>();
    payments.Add<PaymentRussiaControl>(window);
}

}  // namespace velmora::scenes
