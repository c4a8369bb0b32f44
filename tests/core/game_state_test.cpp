/*
 * Counts the notices that assignments to Data_Main's fields raise through Events_Manager, to pin
 * down which assignments stay silent. Notices subscribes in its constructor and unsubscribes when
 * it goes out of scope, so a test creates it before the first assignment.
 */
#include <gmock/gmock.h>

#include "core/data_main.h"
#include "core/events_manager.h"

namespace velmora {
namespace {

// The handlers hold this, so the object must stay where it was built. The subscriptions are
// declared last and thus destroyed first, while the counters still exist.
struct Notices {
    int currency = 0;
    int feather = 0;
    int ads = 0;
    int endAds = 0;
    std::vector<Subscription> subscriptions;

    Notices() {
        subscriptions.push_back(Events_Manager::CurrencyUpdate.Subscribe([this] { ++currency; }));
        subscriptions.push_back(Events_Manager::FeatherUpdate.Subscribe([this] { ++feather; }));
        subscriptions.push_back(Events_Manager::AdsCountUpdate.Subscribe([this] { ++ads; }));
        subscriptions.push_back(Events_Manager::SaveEndAdsStatus.Subscribe([this] { ++endAds; }));
    }
};

// The counters' first assignment in the process is the silent one, so this is the only test that assigns them.
TEST(GameState, CountersAreSilentOnTheirFirstAssignmentOnlyAndFeathersNever) {
    Notices notices;
    Data_Main::Currency_Count = 5;
    Data_Main::Currency_Count = 5;
    Data_Main::Feather_Count = 7;
    Data_Main::Feather_Count = 7;
    Data_Main::AdsForWatch = 2;
    Data_Main::AdsForWatch = 1;
    // The second 5 is announced although the value did not change: one notice for currency, whose
    // first assignment is silent, but two for feathers.
    EXPECT_EQ(notices.currency, 1);
    EXPECT_EQ(notices.feather, 2);
    EXPECT_EQ(notices.ads, 1);
    EXPECT_EQ(Data_Main::Currency_Count, 5);
    EXPECT_EQ(Data_Main::Feather_Count, 7);
    EXPECT_EQ(Data_Main::AdsForWatch, 1);

    Data_Main::Feather_Count = -3;
    EXPECT_EQ(Data_Main::Feather_Count, -3);
}

TEST(GameState, EachStoryRecordHasItsOwnSilentFirstEndVideoFlag) {
    Notices notices;
    std::vector<Data_Main::HistoryLocalData> records(2);
    records[0].IsEndAdsWatch = true;
    records[0].IsEndAdsWatch = false;
    records[1].IsEndAdsWatch = true;
    // Three assignments and one notice, because the first to each record is silent. A flag shared
    // by the records would give 2.
    EXPECT_EQ(notices.endAds, 1);
    EXPECT_FALSE(records[0].IsEndAdsWatch);
    EXPECT_TRUE(records[1].IsEndAdsWatch);
}

TEST(GameState, TheShopOffersAreKnownFromTheStart) {
    EXPECT_THAT(Data_Main::StoreProducts,
                testing::ElementsAre(testing::Pair("month_box", false), testing::Pair("start_box", false)));
}

}  // namespace
}  // namespace velmora
