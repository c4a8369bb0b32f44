/*
 * Message requests go in through Events_Manager, and the tests read the outcome from the widgets
 * and the answer counter that the fixture holds. Text, plate and target position can be checked
 * right after a request, but fades and slides need frames, so RunFrames or RunUntil comes before
 * checks of final alpha or placement. A choice is built up by several requests, with the message
 * itself last. Expected sizes follow one formula: 70 units plus 58 for each line.
 */
#include <gmock/gmock.h>

#include "message_fixture.h"

namespace velmora::message_test {
namespace {

using Messages = MessageTest;

float BubbleHeight(const ui::Image& bubble) {
    return bubble.Transform().Size().y;
}

TEST_F(Messages, TheNamePlateStandsOnTheSpeakersSideWithTheNameInUse) {
    // The side has to be set before the message, since the plate is already chosen when the
    // request returns: "l" gives the first plate and "c" the second.
    portraits->currentPosition = "l";
    Events_Manager::OnSetMessage("1", "Привет.");
    EXPECT_TRUE(plates[0]->Owner().IsActiveSelf());
    EXPECT_FALSE(plates[1]->Owner().IsActiveSelf());
    EXPECT_EQ(names[0]->Text(), "Вера");
    RunFrames(20);
    Events_Manager::OnDestroyMessage();
    RunFrames(20);

    portraits->currentPosition = "c";
    Events_Manager::OnSetMessage("2", "Здравствуй.");
    EXPECT_FALSE(plates[0]->Owner().IsActiveSelf());
    EXPECT_TRUE(plates[1]->Owner().IsActiveSelf());
    EXPECT_FALSE(plates[2]->Owner().IsActiveSelf()) << "the centre plate is the question's";
    EXPECT_EQ(names[1]->Text(), "Илья");
    RunFrames(20);
    EXPECT_FLOAT_EQ(plates[1]->Alpha(), 1);
    // The plate is 0.38 of 980 wide, which is 372.4.
    EXPECT_FLOAT_EQ(plates[0]->Transform().Size().x, 980 * 0.38f);
}

TEST_F(Messages, NarrationIsCentredWithoutAPlateAndACharacterSpeaksByThePortrait) {
    Events_Manager::OnSetMessage("0", "Тишина.");
    RunFrames(20);
    EXPECT_EQ(messages->LinesCount(), 1);
    // One line makes 70 + 58 = 128, and the bubble's position, 64, is half of that.
    EXPECT_FLOAT_EQ(BubbleHeight(*bubbleImage), 128);
    EXPECT_FLOAT_EQ(messages->PositionY(), 64);
    EXPECT_FLOAT_EQ(messages->Transform().AnchoredPosition().y, 64);
    EXPECT_EQ(bodyText->Transform().AnchoredPosition(), (engine::Vec2{0, 0}));
    for (ui::Image* plate : plates) EXPECT_FALSE(plate->Owner().IsActiveSelf());
    EXPECT_EQ(bodyText->Text(), "Тишина.");
    EXPECT_FLOAT_EQ(bodyText->Alpha(), 1);

    Events_Manager::OnDestroyMessage();
    RunFrames(20);
    Events_Manager::OnSetMessage("1,textposition_40", "Я здесь.");
    RunFrames(20);
    // The speaker's height gives (1000 - 20) * 1.2 - 1250 = -74, and the parameter textposition_40
    // lifts it to -34.
    EXPECT_FLOAT_EQ(messages->PositionY(), (1000 - 20) * 1.2f - 1250 + 40);
    // With a speaker the text sits 15 lower in the bubble than in narration, where its offset is
    // zero.
    EXPECT_EQ(bodyText->Transform().AnchoredPosition(), (engine::Vec2{0, -15}));
}

TEST_F(Messages, ASpeakerThatNamesNoCharacterIsLoggedAndShownAsNarration) {
    Events_Manager::OnSetMessage("5", "Кто это?");
    RunFrames(20);
    EXPECT_FLOAT_EQ(messages->PositionY(), 64);
    for (ui::Image* plate : plates) EXPECT_FALSE(plate->Owner().IsActiveSelf());
    // The speaker is quoted in the log, so the faulty script entry can be found, and the message
    // is still shown.
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("\"5\" names no character")));
}

TEST_F(Messages, EveryRequestIsAnsweredOnce) {
    Events_Manager::OnSetMessage("", "Никто.");
    Events_Manager::OnSetMessage("1", "");
    EXPECT_EQ(acks, 2) << "an empty speaker or text is answered at once";
    Events_Manager::OnDestroyMessage();
    EXPECT_EQ(acks, 3) << "so is hiding a window that shows nothing";

    acks = 0;
    Events_Manager::OnSetMessage("1", "Привет.");
    EXPECT_EQ(acks, 0);
    // A message that is shown is answered when it has finished appearing: not after 5 frames, but
    // once by frame 20.
    RunFrames(5);
    EXPECT_EQ(acks, 0);
    RunFrames(15);
    EXPECT_EQ(acks, 1);
    EXPECT_TRUE(messages->IsMessageVisible());
    Events_Manager::OnDestroyMessage();
    RunFrames(30);
    EXPECT_EQ(acks, 2);
    EXPECT_FALSE(messages->IsMessageVisible());
    EXPECT_FLOAT_EQ(bubbleImage->Alpha(), 0);
}

TEST_F(Messages, TheTextIsCleanedAndItsBubbleFitsItsLines) {
    Events_Manager::OnSetMessage("0", "…");
    RunFrames(20);
    EXPECT_EQ(bodyText->Text(), "...");
    Events_Manager::OnDestroyMessage();
    RunFrames(20);

    Events_Manager::OnSetMessage("0", "''Раз''\nдва\nтри");
    RunFrames(20);
    EXPECT_EQ(bodyText->Text(), "\"Раз\"\nдва\nтри");
    const int k = messages->LinesCount();
    // The expected count is worked out from the measured height of the buffer label, so the test
    // does not depend on how tall the font's lines are.
    EXPECT_EQ(k, BubbleLineNumber(3, bufferText->PreferredHeight(), 960));
    EXPECT_FLOAT_EQ(BubbleHeight(*bubbleImage), 70 + 58.0f * k);
}

TEST_F(Messages, ABubbleLargerThanThePicturesIsTheLargestStretchedToItsText) {
    std::string text = "1";
    for (int line = 2; line <= 14; ++line) text += "\n" + std::to_string(line);
    Events_Manager::OnSetMessage("0", text);
    RunFrames(20);
    // Without more than six lines the bubble would still fit a picture and the checks below would
    // prove nothing.
    ASSERT_GT(messages->LinesCount(), 6);
    EXPECT_FLOAT_EQ(BubbleHeight(*bubbleImage), bufferText->PreferredHeight() + 70);
    EXPECT_GT(BubbleHeight(*bubbleImage), 70 + 58 * 6);
    // The sprite keeps its own height of 70 + 58 * 6 = 418; only the widget showing it is
    // stretched.
    EXPECT_EQ(bubbleImage->CurrentSprite().height, 70 + 58 * 6);
}

TEST_F(Messages, AChoiceLowOnTheScreenRisesUntilItsBoxEndsAboveTheBottom) {
    data->Characters[1].position_Dialog = 300;
    data->Characters[1].position_Down = 0;
    OpenChoice({{"Налево", ""}, {"Направо", ""}, {"Назад", ""}}, "", "2", false);
    // This is where the speaker's data alone would put the window: 300 * 1.2 - 1250 = -890, too
    // low for three buttons.
    const float lowest = (300 - 0) * 1.2f - 1250;
    EXPECT_GT(messages->PositionY(), lowest);
    EXPECT_FLOAT_EQ(messages->Transform().AnchoredPosition().y, messages->PositionY() + 50) << "it still slides down";
    // World rectangles are compared only after the answer, when the slide has ended; before that
    // the box would still be above its final place.
    ASSERT_TRUE(RunUntil([this] { return acks > 0; }, 5));
    EXPECT_NEAR(box->Transform().WorldRect().y, canvas->Transform().WorldRect().y + 30, 0.01f);
}

TEST_F(Messages, AChoiceThatFitsStaysWhereItsSpeakerPutsIt) {
    OpenChoice({{"Налево", ""}}, "", "1");
    // With one button there is room below, so the position stays at the speaker's -74 without any
    // lift.
    EXPECT_FLOAT_EQ(messages->PositionY(), (1000 - 20) * 1.2f - 1250);
    EXPECT_GT(box->Transform().WorldRect().y, canvas->Transform().WorldRect().y + 30);
}

TEST_F(Messages, AnImageChoiceShowsItsPictureInPlaceOfTheBubble) {
    // The handler supplies the picture and checks the path made from image_7. It must be
    // subscribed before the choice asks for its sprite.
    subscriptions.push_back(Events_Manager::SearchSpriteInBundle.Subscribe([](std::string_view name) {
        EXPECT_EQ(name, "/Images/7.png");
        auto sprite = std::make_shared<ui::Sprite>();
        sprite->width = 600;
        sprite->height = 400;
        return std::shared_ptr<const ui::Sprite>(sprite);
    }));
    Events_Manager::OnSetChoiceMessage();
    Events_Manager::OnSetParametersForChoice("image_7");
    Events_Manager::OnCreateChoiceButton("7_1", "Да", "", 41, true);
    // The counter is cleared after the preparing requests, so that the single answer below belongs
    // to the message alone.
    acks = 0;
    Events_Manager::OnSetMessage("-1", "image");
    ASSERT_TRUE(RunUntil([this] { return acks > 0; }, 5));
    EXPECT_EQ(acks, 1);
    EXPECT_TRUE(choiceImage->Owner().IsActiveSelf());
    EXPECT_FLOAT_EQ(choiceImage->Alpha(), 1);
    EXPECT_FLOAT_EQ(bubbleImage->Alpha(), 0);
    EXPECT_EQ(choiceImage->CurrentSprite().width, 600);
}

}  // namespace
}  // namespace velmora::message_test
