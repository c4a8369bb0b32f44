/*
 * Checks the panel that shows feathers and stats beside a choice. Currency_Manager makes one
 * hidden entry for the feathers and one per stat of the story; OnCurrencyObjectActive switches an
 * entry on by its key, OnCurrencyPanelVisible then brings the panel up at one edge, and
 * OnCurrencyPanelHide fades it out. The last test goes the whole way from a priced choice, with no
 * currency event raised by hand.
 */
#include <gmock/gmock.h>

#include "message_fixture.h"
#include "story/view/currency_object.h"

namespace velmora::message_test {
namespace {

using testing::ElementsAre;

class CurrencyPanel : public MessageTest {
protected:
    void SetUp() override {
        MessageTest::SetUp();
        panel = &canvas->AddChild("CurrencyPanel");
        // The panel starts with no height, so the height of three entries that a test finds comes
        // from laying them out.
        panel->Transform().Place({1, 1}, {0, -640}, {300, 0}, {1, 0});
        panel->Add<ui::VerticalLayout>();
        currency = &canvas->AddChild("Currency_Manager").Add<Currency_Manager>(*panel, EntryTemplate);
        subscriptions.push_back(Events_Manager::SetParametersForChoice.Subscribe(
            [this](std::string_view parameters) { parametersSent.emplace_back(parameters); }));
        RunFrames();
    }

    std::vector<bool> ActiveEntries() const {
        std::vector<bool> active;
        for (const auto& entry : panel->Children()) active.push_back(entry->IsActiveSelf());
        return active;
    }
    std::string ValueOf(int entry) const {
        return panel->Children()[static_cast<std::size_t>(entry)]->Get<CurrencyObject>()->Value()->Text();
    }

    engine::Object* panel = nullptr;
    Currency_Manager* currency = nullptr;
    std::vector<std::string> parametersSent;
};

TEST_F(CurrencyPanel, OneHiddenEntryForTheFeathersAndOneForEachStat) {
    // Stat keys count from 1 because the feathers hold entry 0, so "stat_1" is StatsData[0].
    EXPECT_THAT(currency->Entries(),
                ElementsAre(testing::Pair("feather", 0), testing::Pair("stat_1", 1), testing::Pair("stat_2", 2)));
    EXPECT_THAT(ActiveEntries(), ElementsAre(false, false, false));
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_FLOAT_EQ(panel->Transform().Size().x, 300);
    EXPECT_FLOAT_EQ(panel->Transform().Size().y, currency->EntryHeight() * 3);
    EXPECT_EQ(panel->Children()[2]->Get<CurrencyObject>()->Type(), "stat_2");
}

TEST_F(CurrencyPanel, AStoryWithoutStatsHasTheFeatherEntryAlone) {
    Data_Main::CurrentHistory().StatsData.clear();
    // Building again replaces the earlier entries; if it added to them, the two stat entries would
    // still be listed.
    currency->CreateObjects();
    EXPECT_THAT(currency->Entries(), ElementsAre(testing::Pair("feather", 0)));
}

TEST_F(CurrencyPanel, AnEntryAskedForShowsWithItsCurrentNumberAtTheChosenEdge) {
    Events_Manager::OnCurrencyObjectActive("stat_1");
    Events_Manager::OnCurrencyObjectActive("stat_0");
    EXPECT_THAT(parametersSent, ElementsAre("currency", "currency"));
    EXPECT_THAT(ActiveEntries(), ElementsAre(false, true, false)) << "a key without an entry shows nothing";

    // The numbers change after the entry was asked for, so the panel has to read them when it
    // becomes visible. The feather entry is refreshed too, although it is not active.
    Data_Main::Feather_Count = 42;
    Data_Main::CurrentHistory().StatsData[0].Count = 7;
    Events_Manager::OnCurrencyPanelVisible(true);
    // True puts the panel at the left edge, with anchor and pivot x at 0, and false at the right,
    // with both at 1.
    EXPECT_EQ(panel->Transform().AnchorMin(), (engine::Vec2{0, 1}));
    EXPECT_EQ(panel->Transform().AnchorMax(), (engine::Vec2{0, 1}));
    EXPECT_EQ(panel->Transform().Pivot(), (engine::Vec2{0, 0}));
    EXPECT_EQ(ValueOf(0), "42");
    EXPECT_EQ(ValueOf(1), "7");
    RunFrames(10);
    EXPECT_FLOAT_EQ(panel->Get<ui::CanvasGroup>()->Alpha(), 1);

    Events_Manager::OnCurrencyPanelVisible(false);
    EXPECT_EQ(panel->Transform().AnchorMin(), (engine::Vec2{1, 1}));
    EXPECT_EQ(panel->Transform().Pivot(), (engine::Vec2{1, 0}));
}

TEST_F(CurrencyPanel, HidingFadesThePanelOutAndPutsEveryEntryAway) {
    Events_Manager::OnCurrencyObjectActive("feather");
    Events_Manager::OnCurrencyPanelVisible(false);
    RunFrames(10);
    Events_Manager::OnCurrencyPanelHide();
    RunFrames(3);
    // The panel must stay active while it fades, since an inactive object would vanish at once.
    EXPECT_TRUE(panel->IsActiveSelf());
    RunFrames(10);
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_THAT(ActiveEntries(), ElementsAre(false, false, false));
}

TEST_F(CurrencyPanel, APricedChoiceBringsThePanelWithItsMessageAndTakesItAway) {
    portraits->currentPosition = "r";
    OpenChoice({{"Плачу", "5"}, {"Смело", "stat_courage_2"}}, "", "2");
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_EQ(panel->Transform().AnchorMin(), (engine::Vec2{0, 1})) << "the right plate is shown, so the left edge";
    // The price of 5 brings up the feather entry and the courage gate the first stat; nothing
    // costs charm, so its entry stays hidden.
    EXPECT_THAT(ActiveEntries(), ElementsAre(true, true, false));
    Events_Manager::OnDestroyMessage();
    RunFrames(40);
    EXPECT_FALSE(panel->IsActiveSelf());
}

}  // namespace
}  // namespace velmora::message_test
