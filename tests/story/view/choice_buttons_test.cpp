/*
 * Runs text choices from the creation of their buttons to the saved pick. OpenChoice raises the
 * events that make the options and show the prompt; a test then presses by a tap, by ButtonClick
 * or through the countdown event, and reads what the fixture recorded. A pick counts from the
 * moment the box is open, and one choice takes one pick. It is stored in ChoiceSelected by its
 * option number, counted from 1, and SaveChoice reports the index of that entry together with
 * whether feathers were the price.
 */
#include <gmock/gmock.h>

#include "message_fixture.h"
#include "platform/engine/input.h"
#include "platform/services/snapshot.h"
#include "platform/system/chance.h"
#include "story/view/choice_order.h"

namespace velmora::message_test {
namespace {

using testing::ElementsAre;
using testing::Pair;
using Choices = MessageTest;

// Goes through real pointer input at the button's centre, so hit testing decides whether the press
// arrives. ButtonClick skips that step, which is why some tests use both.
void Tap(const ChoiceButton& button) {
    const engine::Vec2 at = button.Owner().Transform().WorldRect().Center();
    engine::input::PointerDown(at);
    engine::input::PointerUp(at);
}

TEST_F(Choices, WhatAnOptionCostsDecidesWhetherItCanBePressed) {
    data->BuyningChoices["7"] = "8";
    OpenChoice({{"Даром", ""},
                {"Ровно", "10"},
                {"Не хватает", "11"},
                {"Ноль", "0"},
                {"Смело", "stat_courage_3"},
                {"Обаятельно", "stat_charm_1"},
                {"Удача", "stat_luck_1"},
                {"Куплено", "50"},
                {"Дорого?", "много"}});
    std::vector<bool> pressable;
    for (const ChoiceButton* button : Buttons()) pressable.push_back(button->IsPressable());
    // With 10 feathers, a price of 10 passes and 11 does not. Courage is 3 and charm 0, so the
    // first gate opens and the second stays shut. The unknown stat blocks its option, the
    // unreadable price does not, and option 8 is already bought, so its 50 shows as 0.
    EXPECT_THAT(pressable, ElementsAre(true, true, false, true, true, false, false, true, true));
    EXPECT_EQ(Buttons()[7]->CostText()->Text(), "0");
    EXPECT_EQ(Buttons()[4]->CostText()->Text(), "3");
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("no stat named \"luck\"")));
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("\"много\" is no number")));

    // An option out of reach dims its text and price to half, while its picture stays opaque.
    EXPECT_FLOAT_EQ(Buttons()[2]->ButtonImage()->Alpha(), 1);
    EXPECT_FLOAT_EQ(Buttons()[2]->ButtonText()->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(Buttons()[2]->CostText()->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(Buttons()[1]->ButtonText()->Alpha(), 1);
}

TEST_F(Choices, AnOptionBoughtEarlierShowsNothingToPayAndPaysNothing) {
    data->BuyningChoices["7"] = "12";
    Data_Main::Feather_Count = 0;
    // Cleared here so that the check at the end counts updates raised by the pick and not by the
    // setup.
    featherUpdates = 0;
    OpenChoice({{"Первый", "30"}, {"Второй", "30"}, {"Третий", "30"}});
    EXPECT_TRUE(Buttons()[0]->IsPressable()) << "12 marks 1 and 2 as bought, as saved purchases always have";
    EXPECT_TRUE(Buttons()[1]->IsPressable());
    EXPECT_FALSE(Buttons()[2]->IsPressable());
    // A priced picture for one line is 130 + 50 = 180 high in the test bundle, a free one 120 + 50
    // = 170.
    EXPECT_FLOAT_EQ(Buttons()[0]->Owner().Transform().Size().y, 180) << "a bought option keeps the priced picture";
    Buttons()[1]->ButtonClick();
    RunFrames(20);
    EXPECT_THAT(saves, ElementsAre(Pair(0, false)));
    EXPECT_EQ(Data_Main::Feather_Count, 0);
    EXPECT_EQ(featherUpdates, 0);
    EXPECT_EQ(data->BuyningChoices["7"], "12");
}

TEST_F(Choices, APaidPickChargesAndSavesInOneCallAndPointsAtItsLine) {
    // The subscriber reads the count at the moment of saving. A 6 there, from 10 - 4, shows that
    // the charge comes before the save; -1 would mean that no save was raised.
    int feathersAtSave = -1;
    subscriptions.push_back(Events_Manager::SaveChoice.Subscribe(
        [&](int, bool) { feathersAtSave = static_cast<int>(Data_Main::Feather_Count); }));
    OpenChoice({{"Даром", ""}, {"Плачу", "4"}});
    Buttons()[1]->ButtonClick();
    RunFrames(20);
    EXPECT_EQ(Data_Main::Feather_Count, 6);
    EXPECT_EQ(feathersAtSave, 6);
    EXPECT_EQ(featherUpdates, 1);
    EXPECT_THAT(saves, ElementsAre(Pair(0, true)));
    EXPECT_EQ(data->BuyningChoices["7"], "2");
    ASSERT_EQ(data->ChoiceSelected.size(), 1u);
    EXPECT_EQ(data->ChoiceSelected[0].name, "1_1_7");
    EXPECT_EQ(data->ChoiceSelected[0].value, "2");
    EXPECT_THAT(targets, ElementsAre(41)) << "the interpreter steps on to the option's line, 42";
    EXPECT_EQ(actions, 1);
}

// An empty cost and a cost of "0" differ: the first is saved as a free pick, the second as a
// purchase, though no feathers leave.
TEST_F(Choices, APriceOfZeroIsPaidAndSavedAsABuy) {
    Data_Main::Feather_Count = 0;
    OpenChoice({{"Ноль", "0"}});
    Buttons()[0]->ButtonClick();
    RunFrames(20);
    EXPECT_THAT(saves, ElementsAre(Pair(0, true)));
    EXPECT_EQ(Data_Main::Feather_Count, 0);
}

TEST_F(Choices, PicksOfOneChoiceAreJoinedWithThoseOfThisVisitAndOfTheSave) {
    data->ChoiceSelected = {{"1_1_3", "1"}, {"1_1_7", "2"}};
    OpenChoice({{"А", ""}, {"Б", ""}, {"В", ""}});
    Buttons()[2]->ButtonClick();
    RunFrames(20);
    // The entry for choice 7 sits at index 1 and holds "2"; picking the third option appends to
    // it, and the save names that index.
    EXPECT_EQ(data->ChoiceSelected[1].value, "2-3");
    EXPECT_THAT(saves, ElementsAre(Pair(1, false)));
}

TEST_F(Choices, AFirstPickOfTheVisitJoinsTheSavedPicks) {
    // ChoiceSelected is empty in this test, so the earlier "2" can come from nowhere but this
    // snapshot, stored under season, episode and choice number.
    Data_Main::DBSnapshot = std::make_shared<services::Snapshot>(*services::Snapshot::Parse(
        R"({"Historys":{"Maris":{"SavesProgress":{"1":{"Choices":{"Season1":{"Seria1":{"7":"2"}}}}}}}})"));
    OpenChoice({{"А", ""}, {"Б", ""}, {"В", ""}});
    Buttons()[2]->ButtonClick();
    RunFrames(20);
    ASSERT_EQ(data->ChoiceSelected.size(), 1u);
    EXPECT_EQ(data->ChoiceSelected[0].value, "2-3");
}

TEST_F(Choices, AChoiceTakesOnePickHoweverQuicklyThePlayerTaps) {
    OpenChoice({{"А", "3"}, {"Б", "3"}});
    // Two direct clicks, a tap in the same frame and a tap two frames later must add up to one
    // pick: 10 - 3 = 7 feathers and one save.
    Buttons()[0]->ButtonClick();
    Buttons()[0]->ButtonClick();
    Tap(*Buttons()[1]);
    RunFrames(2);
    Tap(*Buttons()[1]);
    RunFrames(20);
    EXPECT_THAT(saves, ElementsAre(Pair(0, true)));
    EXPECT_EQ(Data_Main::Feather_Count, 7);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(Tappable(*Buttons()[1]));
}

TEST_F(Choices, TheBoxOpensWhenTheLastButtonHasFadedIn) {
    OpenChoice({{"А", ""}, {"Б", ""}}, "", "0", false);
    ASSERT_TRUE(RunUntil([this] { return Buttons()[0]->ButtonImage()->Alpha() > 0; }, 5));
    EXPECT_FALSE(Tappable(*Buttons()[0]));
    Tap(*Buttons()[0]);
    // A direct click does not pass the hit test, so the closed box has to turn it down by itself.
    Buttons()[1]->ButtonClick();
    ASSERT_TRUE(RunUntil([this] { return acks > 0; }, 5));
    EXPECT_TRUE(Tappable(*Buttons()[0]));
    EXPECT_TRUE(Tappable(*Buttons()[1]));
    RunFrames(20);
    EXPECT_THAT(saves, testing::IsEmpty()) << "nothing pressed before the box opened counts";
    Tap(*Buttons()[0]);
    RunFrames(20);
    EXPECT_THAT(saves, ElementsAre(Pair(0, false)));
}

TEST_F(Choices, ACountdownThatEndsBeforeTheBoxOpensPressesWhenItOpens) {
    OpenChoice({{"А", ""}, {"Б", ""}}, "time_0", "0", false);
    ASSERT_TRUE(RunUntil([this] { return Buttons()[0]->ButtonImage()->Alpha() > 0; }, 5));
    // The countdown's press arrives during the fade and is held back, not dropped: the box is
    // still closed after two frames, yet the save follows with no further event.
    Events_Manager::OnAutoClickChoiceButton(1);
    RunFrames(2);
    EXPECT_FALSE(manager->IsOpen());
    ASSERT_TRUE(RunUntil([this] { return !saves.empty(); }, 5));
    EXPECT_EQ(acks, 1);
    EXPECT_EQ(data->ChoiceSelected[0].value, "1");
}

TEST_F(Choices, TheCountdownPressesTheFirstOptionThePlayerCanPayForGatesAside) {
    OpenChoice({{"Дорого", "20"}, {"Нельзя", "stat_charm_5"}, {"Даром", ""}});
    Events_Manager::OnAutoClickChoiceButton(1);
    RunFrames(20);
    EXPECT_EQ(data->ChoiceSelected[0].value, "2") << "a stat gate does not stop the countdown";
    EXPECT_EQ(Data_Main::Feather_Count, 10);
}

TEST_F(Choices, FeathersNeverGoBelowZeroByAChoice) {
    OpenChoice({{"Плачу", "8"}});
    // The option was affordable when its button was made, 8 out of 10. Lowering the count
    // afterwards shows that the price is checked again at the press, for the click and the
    // countdown alike.
    Data_Main::Feather_Count = 3;
    Buttons()[0]->ButtonClick();
    Events_Manager::OnAutoClickChoiceButton(1);
    RunFrames(20);
    EXPECT_THAT(saves, testing::IsEmpty());
    EXPECT_EQ(Data_Main::Feather_Count, 3);
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("the player can pay for no option")));
}

TEST_F(Choices, ARandomChoiceIsShuffledBeforeItShowsAndTheCountdownCountsTheShownOrder) {
    chance::Seed(3);
    std::vector<int> order = ShuffledOrder(4);
    ASSERT_NE(order, (std::vector<int>{0, 1, 2, 3})) << "pick a seed that moves the buttons";
    // Seeding again with the same number rewinds the generator, so the view's shuffle draws the
    // order computed above. Another random draw before that shuffle would break the match.
    chance::Seed(3);
    OpenChoice({{"А", ""}, {"Б", ""}, {"В", ""}, {"Г", ""}}, "random");
    std::vector<std::string> shown;
    for (const ChoiceButton* button : Buttons()) shown.push_back(button->Number());
    std::vector<std::string> expected;
    // A moved button keeps its own number: an index of 2 in order is shown as "7_3" and is saved
    // as "3", wherever it stands.
    for (int index : order) expected.push_back("7_" + std::to_string(index + 1));
    EXPECT_EQ(shown, expected);
    Events_Manager::OnAutoClickChoiceButton(1);
    RunFrames(20);
    EXPECT_EQ(data->ChoiceSelected[0].value, std::to_string(order[0] + 1));
}

TEST_F(Choices, ButtonsFadeInTopToBottomAndOutBottomToTopAndTheHideIsAnsweredOnce) {
    OpenChoice({{"А", ""}, {"Б", ""}, {"В", ""}}, "", "0", false);
    ASSERT_TRUE(RunUntil([this] { return Buttons()[0]->ButtonImage()->Alpha() > 0; }, 5));
    const auto alphas = [this] {
        std::vector<float> result;
        for (const ChoiceButton* button : Buttons()) result.push_back(button->ButtonImage()->Alpha());
        return result;
    };
    RunFrames(6);
    EXPECT_FLOAT_EQ(alphas()[0], 1);
    EXPECT_FLOAT_EQ(alphas()[2], 0);
    EXPECT_EQ(acks, 0);
    ASSERT_TRUE(RunUntil([this] { return acks > 0; }, 1));
    EXPECT_FLOAT_EQ(alphas()[2], 1);
    EXPECT_EQ(acks, 1);

    acks = 0;
    Events_Manager::OnDestroyMessage();
    // Hiding runs from the bottom up, so the last button is gone while the first is still opaque.
    RunFrames(7);
    EXPECT_FLOAT_EQ(alphas()[2], 0);
    EXPECT_FLOAT_EQ(alphas()[0], 1);
    ASSERT_TRUE(RunUntil([this] { return acks > 0; }, 2));
    RunFrames(10);
    EXPECT_EQ(acks, 1);
    EXPECT_FALSE(box->IsActiveSelf());
    EXPECT_THAT(Buttons(), testing::IsEmpty());
}

TEST_F(Choices, TheButtonPictureFollowsTheLinesOfItsText) {
    OpenChoice({{"Одна строка", ""}, {"Раз\nдва", ""}, {"Раз\nдва\nтри", ""}, {"Раз\nдва\nтри\nчетыре", "5"}});
    std::vector<float> heights;
    for (const ChoiceButton* button : Buttons()) heights.push_back(button->Owner().Transform().Size().y);
    // One and two lines share the first picture, 120 + 50 = 170; three lines take the second, 120
    // + 100 = 220; four lines with a price take the third priced one, 130 + 150 = 280.
    EXPECT_THAT(heights, ElementsAre(170, 170, 220, 280));
}

TEST_F(Choices, AChoiceWithoutButtonsIsAnsweredWhenItsMessageHasShown) {
    OpenChoice({});
    // With no buttons to wait for, the one answer comes from the message itself.
    EXPECT_EQ(acks, 1);
    EXPECT_FALSE(box->IsActiveSelf());
}

}  // namespace
}  // namespace velmora::message_test
