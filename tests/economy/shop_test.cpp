/*
 * Checks what a purchase credits, which offers the shop keeps open and how prices reach its
 * buttons. A purchase enters through Events_Manager::OnGetBuyningReward, changes the counters in
 * Data_Main and ends in a SaveBuyningStore notice; the fixture records that notice and the payment
 * requests. BuildShop is kept out of SetUp so that a test can first change the offers or start
 * listening. The last test leaves the shop out and drives services::Store directly, running its
 * posted notices by hand.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "economy/iap_button_view.h"
#include "economy/iap_manager.h"
#include "economy/store_controller.h"
#include "platform/engine/stage.h"
#include "platform/services/store.h"
#include "platform/system/log.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "shop_frames.h"

namespace velmora {
namespace {

using shop_test::RunFrames;

class ShopTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Stage::Get().Clear();
        // The counters' first assignments are silent; these take them.
        Data_Main::Currency_Count = 3;
        Data_Main::Feather_Count = 20;
        Data_Main::StoreProducts = {{"start_box", true}, {"month_box", true}};
        // The handlers write to the fixture's own lists, and the subscriptions are kept in a
        // member so that they go on listening after SetUp returns.
        _subscriptions.push_back(Events_Manager::SaveBuyningStore.Subscribe(
            [this](std::string_view product) { _recorded.emplace_back(product); }));
        _subscriptions.push_back(
            Events_Manager::CreateUKassaPayment.Subscribe([this](std::string_view product, bool repeat) {
                // A trailing plus marks a repeated payment, so a bare id in an expectation also
                // proves that the flag was false.
                _payments.push_back(std::string(product) + (repeat ? "+" : ""));
            }));
    }
    void TearDown() override { engine::Stage::Get().Clear(); }

    // The shop's offers row with both buttons, and the manager that credits.
    void BuildShop() {
        engine::Object& shop = engine::Stage::Get().Create("Shop");
        _row = &shop.AddChild("OffersRow");
        _startBox = &_row->AddChild("buttonStartBox");
        _monthBox = &_row->AddChild("buttonMonthBox");
        // The controller is given only the two buttons, not the row, yet the row has to hide once
        // both are closed.
        shop.Add<Store_Controller>(*_startBox, *_monthBox);
        _manager = &shop.Add<IAPManager>();
        // The row's first state is settled in a frame and the price list arrives as a later
        // notice, so the shop runs a little before a test looks at it.
        RunFrames(2);
    }

    std::vector<Subscription> _subscriptions;
    std::vector<std::string> _recorded;
    std::vector<std::string> _payments;
    engine::Object* _row = nullptr;
    engine::Object* _startBox = nullptr;
    engine::Object* _monthBox = nullptr;
    IAPManager* _manager = nullptr;
};

TEST_F(ShopTest, CreditsEachProductByTheTableAndRecordsItLast) {
    struct Case {
        const char* product;
        int clocks;
        int feathers;
    };
    // Clocks come first, then feathers: start_box adds 5 and 130. The unknown gold_9 adds nothing
    // but still has to be recorded.
    const Case cases[] = {
        {"clock_1", 5, 0},     {"clock_2", 10, 0},    {"clock_3", 25, 0},    {"feather_1", 0, 15},
        {"feather_2", 0, 50},  {"feather_3", 0, 150}, {"feather_4", 0, 300}, {"feather_5", 0, 1500},
        {"start_box", 5, 130}, {"month_box", 7, 200}, {"gold_9", 0, 0},
    };
    BuildShop();
    for (const Case& c : cases) {
        // The counters carry over from case to case: clocks go from 3 to 8 with clock_1 and on to
        // 18 with clock_2. Only the difference belongs to the product under test.
        const int clocks = Data_Main::Currency_Count;
        const int feathers = Data_Main::Feather_Count;
        // The counters' own notices come before the purchase is recorded.
        std::vector<std::string> order;
        // The three subscriptions are declared after order, so they are destroyed before the list
        // their handlers write to.
        const Subscription clocksSeen = Events_Manager::CurrencyUpdate.Subscribe([&] { order.emplace_back("clocks"); });
        const Subscription feathersSeen =
            Events_Manager::FeatherUpdate.Subscribe([&] { order.emplace_back("feathers"); });
        const Subscription recordSeen =
            Events_Manager::SaveBuyningStore.Subscribe([&](std::string_view) { order.emplace_back("store"); });
        // Without this the exact comparison below would also find the products of earlier cases.
        _recorded.clear();
        Events_Manager::OnGetBuyningReward(c.product);
        EXPECT_EQ(Data_Main::Currency_Count - clocks, c.clocks) << c.product;
        EXPECT_EQ(Data_Main::Feather_Count - feathers, c.feathers) << c.product;
        EXPECT_EQ(_recorded, std::vector<std::string>{c.product});
        // Calling back() on an empty vector is undefined, so this check has to stop the test
        // first.
        ASSERT_FALSE(order.empty());
        // Only the last place is fixed; clocks and feathers may come in either order before it.
        EXPECT_EQ(order.back(), "store") << c.product;
    }
}

TEST_F(ShopTest, AnOfferBoughtClosesItsButtonAndTheRowOnceBothAreClosed) {
    BuildShop();
    Events_Manager::OnGetBuyningReward("start_box");
    EXPECT_FALSE(Data_Main::StoreProducts["start_box"]);
    EXPECT_FALSE(_startBox->IsActiveSelf());
    EXPECT_TRUE(_row->IsActiveSelf());
    Events_Manager::OnGetBuyningReward("month_box");
    EXPECT_FALSE(_monthBox->IsActiveSelf());
    EXPECT_FALSE(_row->IsActiveSelf());
    // Any other id leaves the buttons as they are.
    Events_Manager::OnStoreProductStatusSet("clock_1", true);
    EXPECT_FALSE(_row->IsActiveSelf());
    // Reopening one offer is enough to bring the row back, though start_box stays closed.
    Events_Manager::OnStoreProductStatusSet("month_box", true);
    EXPECT_TRUE(_monthBox->IsActiveSelf());
    EXPECT_TRUE(_row->IsActiveSelf());
}

TEST_F(ShopTest, WithBothOffersClosedAtStartUpTheRowIsHiddenOnTheFirstFrame) {
    // Set before the shop is built: no purchase follows, so the controller has to read these
    // values when it starts.
    Data_Main::StoreProducts = {{"start_box", false}, {"month_box", false}};
    BuildShop();
    EXPECT_FALSE(_row->IsActiveSelf());
}

TEST_F(ShopTest, AButtonShowsItsPriceAndPaysForItsProductOnTheWeb) {
    engine::Object& shop = engine::Stage::Get().Create("Shop");
    engine::Object& known = shop.AddChild("buttonBuy_clock_2");
    auto& knownPrice = known.AddChild("Text").Add<ui::Label>();
    // A placeholder that the price has to replace. The gold_9 label below must keep its own text,
    // since the store lists no such product.
    knownPrice.SetText("…");
    auto& knownButton = known.Add<ui::Button>();
    known.Add<IAPButtonView>(knownPrice, "clock_2");
    engine::Object& unknown = shop.AddChild("buttonBuy_gold_9");
    auto& unknownPrice = unknown.AddChild("Text").Add<ui::Label>();
    unknownPrice.SetText("скоро");
    unknown.Add<ui::Button>();
    unknown.Add<IAPButtonView>(unknownPrice, "gold_9");
    // Added last, so both views are in place before the manager's prices arrive.
    shop.Add<IAPManager>();
    RunFrames(2);

    EXPECT_EQ(knownPrice.Text(), "549 руб.");
    EXPECT_EQ(unknownPrice.Text(), "скоро");
    // Raises the notice directly, so the button needs no layout or pointer input.
    knownButton.Clicked();
    EXPECT_EQ(_payments, std::vector<std::string>{"clock_2"});
}

TEST_F(ShopTest, TheStoreConnectsAndListsTheConsumablesAtTheShopsPrices) {
    std::vector<std::string> fetched;
    // Listening starts before BuildShop, whose frames deliver the list. An entry holds the id and
    // the price, with "not" between them for a product that cannot be bought, so ElementsAre
    // checks availability along with order and price.
    const Subscription seen = Events_Manager::UpdateProductPrice.Subscribe([&](const services::StoreProduct& product) {
        fetched.push_back(product.id + (product.availableToPurchase ? " " : " not ") + product.localizedPriceString);
    });
    std::vector<std::string> lines;
    log::Redirect([&](log::Level, std::string_view line) { lines.emplace_back(line); });
    BuildShop();
    // The handler writes to a local vector, so it is taken out before lines goes out of scope.
    log::Redirect(nullptr);
    EXPECT_THAT(fetched, testing::ElementsAre("clock_1 299 руб.", "clock_2 549 руб.", "clock_3 1199 руб.",
                                              "feather_1 159 руб.", "feather_2 419 руб.", "feather_3 1099 руб.",
                                              "feather_4 2199 руб.", "feather_5 6999 руб."));
    EXPECT_THAT(lines, testing::Contains("Product clock_2 loaded. Available: true, Price: 549 руб."));
}

TEST(Store, ListsNothingBeforeItIsConnectedAndNothingOnceItIsGone) {
    // Both counts live outside the block because lists is read again after the store is gone.
    int failures = 0;
    int lists = 0;
    {
        services::Store store;
        const Subscription failed = store.ProductsFetchFailed.Subscribe([&](std::string_view) { ++failures; });
        store.FetchProducts({{"clock_1"}});
        // The failure is a posted notice too, so it is counted only once the queue runs.
        main_thread::RunPosted();
        EXPECT_EQ(failures, 1);
        store.Connect();
        const Subscription listed =
            store.ProductsFetched.Subscribe([&](const std::vector<services::StoreProduct>&) { ++lists; });
        store.FetchProducts({{"clock_1"}});
        EXPECT_EQ(lists, 0) << "a notice comes after the call, never inside it";
    }
    // The second fetch was still waiting when the store was destroyed; running the queue now must
    // deliver nothing.
    main_thread::RunPosted();
    EXPECT_EQ(lists, 0);
}

}  // namespace
}  // namespace velmora
