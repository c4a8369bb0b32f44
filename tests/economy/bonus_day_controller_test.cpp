/*
 * Follows the daily bonus from the draw to the claim: the odds of each amount, the numbers and
 * pace of the roll, and the window that plays it and pays out. The tests of the draw and the roll
 * call the economy functions directly, with a fixed seed wherever chance is involved. The window
 * tests build a label and a button around the controller, open the window and step frames by hand,
 * then read the result from the widgets, Data_Main and the save event.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "economy/bonus_day_controller.h"
#include "economy_frames.h"
#include "platform/system/chance.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace velmora {
namespace {

using economy_test::RunFrames;
using economy_test::RunSeconds;

TEST(DailyBonusAmount, GivesTheEdgeAmountsThreeTimesInTenAndTheMiddleOnesTheRest) {
    chance::Seed(20260115);
    constexpr int kDraws = 60000;
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[economy::DailyBonusAmount()];
    // The map is sorted, so a least key of 1, a greatest of 10 and ten keys together prove that
    // each amount from 1 to 10 was drawn.
    ASSERT_EQ(counts.begin()->first, 1);
    ASSERT_EQ(counts.rbegin()->first, 10);
    ASSERT_EQ(counts.size(), 10u);
    for (const auto& [amount, count] : counts) {
        // The four edge amounts 1, 2, 9 and 10 share 0.3, which is 0.075 each; the six middle ones
        // share 0.7, about 0.117 each. The tolerance of 0.01 is well below the gap between the
        // two.
        const double expected = amount <= 2 || amount >= 9 ? 0.3 / 4 : 0.7 / 6;
        EXPECT_NEAR(static_cast<double>(count) / kDraws, expected, 0.01) << amount;
    }
}

TEST(BonusRoll, SettlesOnTheAmountOrANeighbourWithinOneToTen) {
    chance::Seed(3);
    // At the ends the range cuts off one neighbour: 1 never shows 0, and 10 never shows 11.
    const std::map<int, std::set<int>> neighbours{{1, {1, 2}}, {10, {9, 10}}, {5, {4, 5, 6}}};
    for (const auto& [amount, expected] : neighbours) {
        std::set<int> shown;
        // 0.8 is already settled, while 0.79 further down still gives any number, so the two pin
        // the boundary.
        for (float progress : {0.8f, 0.9f, 1.0f})
            for (int i = 0; i < 100; ++i) shown.insert(economy::RollNumber(progress, amount));
        EXPECT_EQ(shown, expected) << amount;
    }
    std::set<int> early;
    for (int i = 0; i < 300; ++i) early.insert(economy::RollNumber(0.79f, 10));
    EXPECT_EQ(early.size(), 10u) << "any number before the roll settles";
}

TEST(BonusRoll, ChangesNumbersQuicklyAtTheStartAndSlowlyAtTheEnd) {
    // The interval grows evenly from 0.04 to 0.2 seconds: halfway it is 0.04 + 0.5 * 0.16 = 0.12.
    // Progress outside 0 to 1 is held to the nearer end.
    const std::vector<std::pair<float, float>> cases{
        {0, 0.04f}, {0.5f, 0.12f}, {1, 0.2f}, {-0.1f, 0.04f}, {1.2f, 0.2f}};
    for (const auto& [progress, interval] : cases)
        EXPECT_FLOAT_EQ(economy::RollInterval(progress), interval) << progress;
}

class BonusWindow : public testing::Test {
protected:
    void SetUp() override {
        engine::Stage::Get().Clear();
        chance::Seed(11);
        Data_Main::IsGetBonus = false;
        Data_Main::Feather_Count = 40;
        _window = &engine::Stage::Get().Create("pageBonusDay");
        // Hidden before the controller is added, so that a test can still change the duration
        // before Open() shows the window.
        _window->SetActive(false);
        _count = &_window->AddChild("bonusCount").Add<ui::Label>();
        _count->SetTextColor(kFirstColour);
        _button = &_window->AddChild("buttonGet").Add<ui::Button>();
        _button->SetInteractable(false);
        _bonus = &_window->Add<BonusDayController>(*_count, *_button);
        _listening.push_back(Events_Manager::SaveGetBonusDay.Subscribe([this] { ++_saves; }));
    }
    void TearDown() override {
        engine::tween::KillAll();
        engine::Stage::Get().Clear();
        // Static data outlives the fixture, so a claim made here must not reach the next test.
        Data_Main::IsGetBonus = false;
    }
    void Open() {
        _window->SetActive(true);
        engine::Stage::Get().Settle();
        RunFrames();
    }

    // Just below white, so that a flash to gold can be seen both as red rising and as blue
    // falling.
    static constexpr engine::Color kFirstColour{0.9f, 0.9f, 0.9f, 1};
    engine::Object* _window = nullptr;
    ui::Label* _count = nullptr;
    ui::Button* _button = nullptr;
    BonusDayController* _bonus = nullptr;
    std::vector<Subscription> _listening;
    int _saves = 0;
};

TEST_F(BonusWindow, RollsNumbersThatSettleOnTheAmountAndThenLetsItBeClaimedOnce) {
    Open();
    const int amount = _bonus->Bonus();
    ASSERT_GE(amount, 1);
    ASSERT_LE(amount, 10);
    std::set<std::string> early, late;
    // Plays five seconds and splits the texts at the first one, when the numbers must still be
    // changing.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        (frame < 60 ? early : late).insert(_count->Text());
        RunFrames();
    }
    EXPECT_GE(early.size(), 4u) << "the roll shows changing numbers";
    EXPECT_FALSE(_button->IsInteractable()) << "not before the roll and its flash have ended";
    // Clicked() is called on the locked button on purpose: a click that comes too early must pay
    // nothing.
    _button->Clicked();
    EXPECT_EQ(Data_Main::Feather_Count, 40);

    // Long enough for the rest of the flash, after which text, colour and scale must be at rest.
    RunSeconds(0.6f);
    EXPECT_EQ(_count->Text(), std::to_string(amount));
    EXPECT_EQ(_count->TextColor(), kFirstColour) << "the flash goes there and back";
    EXPECT_NEAR(_count->Owner().Transform().Scale().x, 1, 1e-4);
    ASSERT_TRUE(_button->IsInteractable());

    // The second click finds the bonus already claimed, so the amount is added once and one save
    // is raised.
    _button->Clicked();
    _button->Clicked();
    EXPECT_EQ(Data_Main::Feather_Count, 40 + amount);
    EXPECT_TRUE(Data_Main::IsGetBonus);
    EXPECT_EQ(_saves, 1);
    EXPECT_FALSE(_window->IsActiveSelf());
    EXPECT_FALSE(_button->IsInteractable());
}

TEST_F(BonusWindow, FlashesGoldWhenTheNumberLands) {
    // With a roll of one second, 1.2 seconds after opening falls inside the flash.
    _bonus->SetDuration(1);
    Open();
    RunSeconds(1.2f);
    const engine::Color flashing = _count->TextColor();
    EXPECT_GT(flashing.r, kFirstColour.r);
    EXPECT_LT(flashing.b, kFirstColour.b);
    EXPECT_FALSE(_button->IsInteractable());
}

}  // namespace
}  // namespace velmora
