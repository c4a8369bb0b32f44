/*
 * Checks how a question in the story takes typed text, first through the text rules alone and then
 * through the whole message view. In the view tests Ask plays the interpreter's events, text goes
 * in through engine input, and TapDone presses the done button. The outcome is read from the
 * saved-name and saved-answer events, the story data and the count of actions that let the story
 * go on. The answer field lives on between questions, so several tests ask twice to see what
 * carries over.
 */
#include <gmock/gmock.h>

#include "message_fixture.h"
#include "platform/engine/input.h"
#include "platform/services/snapshot.h"
#include "platform/text/utf8.h"
#include "story/view/question_rules.h"

namespace velmora::message_test {
namespace {

using testing::ElementsAre;

struct KindCase {
    const char* type;
    QuestionKind kind;
};

TEST(QuestionRules, TheKindBeforeTheIdDecidesWhatAQuestionAsksFor) {
    const KindCase cases[] = {
        {"name", QuestionKind::kName},         {" Name ", QuestionKind::kName},
        {"question_1", QuestionKind::kAnswer}, {"Question_surname", QuestionKind::kAnswer},
        {"colour", QuestionKind::kUnknown},    {"", QuestionKind::kUnknown},
    };
    for (const auto& [type, kind] : cases) EXPECT_EQ(QuestionKindOf(type), kind) << type;
    // The id is what follows the underscore, trimmed; a type without one has an empty id.
    EXPECT_EQ(QuestionId("question_ key "), "key");
    EXPECT_EQ(QuestionId("name"), "");
}

struct TakenCase {
    const char* typed;
    QuestionKind kind;
    const char* taken;
};

// Names lose a trailing hyphen or apostrophe, but answers keep theirs. Angle brackets are dropped
// and the letters between them stay, so "<b>Ann</b>" becomes "bAnn/b". The last case has 35
// characters and is cut to 30.
TEST(QuestionRules, TypedTextIsTrimmedCappedAndNeverMarkup) {
    const TakenCase cases[] = {
        {"  Анна  ", QuestionKind::kName, "Анна"},
        {"Анна-", QuestionKind::kName, "Анна"},
        {"Д'", QuestionKind::kName, "Д"},
        {"   ", QuestionKind::kName, ""},
        {"Анна-Мария Лукреция Вт", QuestionKind::kName, "Анна-Мария Лукреция"},
        {"<b>Ann</b>", QuestionKind::kName, "bAnn/b"},
        {"abc-", QuestionKind::kAnswer, "abc-"},
        {"a1234567890123456789012345678901234", QuestionKind::kAnswer, "a12345678901234567890123456789"},
    };
    for (const auto& [typed, kind, taken] : cases) EXPECT_EQ(TakenText(typed, kind), taken) << typed;
}

// The old text is kept whole or dropped whole, never filtered down to the part that fits. Latin
// names are allowed, so "Lamp" passes both sets of rules, while Cyrillic fails as an answer.
TEST(QuestionRules, TextFromAnEarlierQuestionStaysOnlyWhereItCouldBeTyped) {
    const TypingRules name = TypingRulesFor(QuestionKind::kName);
    const TypingRules answer = TypingRulesFor(QuestionKind::kAnswer);
    EXPECT_EQ(KeptText("Анна", name), "Анна");
    EXPECT_EQ(KeptText("Анна", answer), "");
    EXPECT_EQ(KeptText("lamp42", answer), "lamp42");
    EXPECT_EQ(KeptText("lamp", name), "") << "a name starts with a capital";
    EXPECT_EQ(KeptText("Lamp", name), "Lamp");
}

class Questions : public MessageTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, so the two handlers below join a scene that already
        // exists.
        MessageTest::SetUp();
        subscriptions.push_back(Events_Manager::SaveNewName.Subscribe([this](int c) { savedNames.push_back(c); }));
        subscriptions.push_back(Events_Manager::SaveQuestion.Subscribe([this](int p) { savedAnswers.push_back(p); }));
    }

    // The interpreter's side of a question line: the done button, then the question, answered once the button is in.
    void Ask(std::string character, std::string type, std::string prompt = "Как зовут?") {
        Events_Manager::OnSetChoiceMessage();
        // Counting starts again here, so the button's acknowledgement is number 1 and the wait
        // below for more than 1 can only end on the question's own. A failed assertion in this
        // helper leaves the helper, not the calling test.
        acks = 0;
        Events_Manager::OnCreateChoiceButton("get_Player", "Готово", type, -1, true);
        ASSERT_EQ(acks, 1);
        Events_Manager::OnSetQuestionMessage(character, type, prompt);
        ASSERT_TRUE(RunUntil([this] { return acks > 1; }, 5));
    }
    // Takes the message down and waits for the acknowledgement, so that a following Ask starts
    // from a closed bubble.
    void Finish() {
        acks = 0;
        Events_Manager::OnDestroyMessage();
        ASSERT_TRUE(RunUntil([this] { return acks > 0; }, 5));
    }
    ChoiceButton& Done() const { return *Buttons().at(0); }
    // Goes through pointer input at the button's centre, so whatever decides if the button can be
    // hit takes part. Calling ButtonClick_Question directly skips that.
    void TapDone() const {
        const engine::Vec2 at = Done().Owner().Transform().WorldRect().Center();
        engine::input::PointerDown(at);
        engine::input::PointerUp(at);
    }

    std::vector<int> savedNames;
    std::vector<int> savedAnswers;
};

TEST_F(Questions, ANameQuestionShowsThePromptAndTheCurrentNameAndTakesATypedOne) {
    // The character number is an index from 0 here, so "1" is Characters[1]. The <Ilya> tag must
    // not show up in the prompt.
    Ask("1", "name", "Как его зовут, <Ilya>Незнакомец?");
    EXPECT_TRUE(plates[2]->Owner().IsActiveSelf());
    EXPECT_FALSE(plates[0]->Owner().IsActiveSelf());
    EXPECT_EQ(names[2]->Text(), "Как его зовут, Незнакомец?");
    EXPECT_TRUE(answerField->Owner().IsActiveSelf());
    EXPECT_EQ(answerField->Placeholder()->Text(), "Незнакомец");
    // The height follows from the width: 70 + 58 * 3 = 244 units for every 960 of width.
    EXPECT_FLOAT_EQ(bubbleImage->Transform().Size().y, metrics::kBubbleWidth * (70 + 58 * 3) / 960.0f);
    EXPECT_TRUE(answerField->IsFocused());

    // No Activate call is needed, as the field already has the focus. The first letter is raised
    // while typing, but the trailing hyphen stays in the field until the name is taken.
    engine::input::Text("илья-");
    EXPECT_EQ(answerField->Text(), "Илья-");
    TapDone();
    RunFrames(2);
    EXPECT_THAT(savedNames, ElementsAre(1));
    EXPECT_EQ(data->Characters[1].names[0], "Илья");
    EXPECT_TRUE(data->Characters[1].isNewName);
    EXPECT_EQ(actions, 1);

    Finish();
    EXPECT_FALSE(answerField->Owner().IsActiveSelf());
    EXPECT_FALSE(messages->IsQuestionMessage());
    EXPECT_EQ(answerField->Text(), "Илья") << "the field keeps what was taken";
}

TEST_F(Questions, AnEmptyNameKeepsTheCharactersNameAndTheDoneButtonIsTakenOnce) {
    Ask("0", "name");
    EXPECT_TRUE(Done().IsPressable());
    answerField->Activate();
    engine::input::Text("   ");
    TapDone();
    TapDone();
    // Calls the handler and the event directly, past the pointer, to show that the guard against a
    // second answer does not rest on the button being untappable.
    Done().ButtonClick_Question();
    Events_Manager::OnSetNewName();
    RunFrames(2);
    TapDone();
    RunFrames(2);
    EXPECT_THAT(savedNames, testing::IsEmpty()) << "white space is no name";
    EXPECT_FALSE(data->Characters[0].isNewName);
    EXPECT_EQ(actions, 1) << "the story goes on once";
}

TEST_F(Questions, AnAnswerTakesLatinLettersAndDigitsAndJoinsEarlierAnswers) {
    // Puts an earlier answer "old" for the question "key" into the saved progress. It has to be
    // there before the answer is taken, since the new text is joined to it with a hyphen.
    Data_Main::DBSnapshot = std::make_shared<services::Snapshot>(*services::Snapshot::Parse(
        R"({"Historys":{"Maris":{"SavesProgress":{"1":{"Questions":{"Season1":{"Seria1":{"key":"old"}}}}}}}})"));
    Ask("0", "question_key", "Что написано на ключе?");
    EXPECT_EQ(answerField->Placeholder()->Text(), "");
    // Characters outside the answer rules are dropped one by one: the Cyrillic word and both
    // spaces go, and "lamp7" is left.
    engine::input::Text("Маяк lamp 7");
    EXPECT_EQ(answerField->Text(), "lamp7");
    TapDone();
    RunFrames(2);
    ASSERT_EQ(data->QuestionSelected.size(), 1u);
    EXPECT_EQ(data->QuestionSelected[0].name, "1_1_key");
    EXPECT_EQ(data->QuestionSelected[0].value, "old-lamp7");
    Finish();

    Ask("0", "question_key");
    EXPECT_EQ(answerField->Text(), "lamp7") << "the next question opens on the text typed for the last";
    EXPECT_TRUE(Done().IsPressable());
    TapDone();
    RunFrames(2);
    // The same question adds to its existing record instead of making a second one, and "old" is
    // not joined in again.
    ASSERT_EQ(data->QuestionSelected.size(), 1u);
    EXPECT_EQ(data->QuestionSelected[0].value, "old-lamp7-lamp7");
    EXPECT_THAT(savedAnswers, ElementsAre(0, 0));
    EXPECT_EQ(actions, 2);
}

TEST_F(Questions, AnEmptyAnswerIsStillCountedInTheHistory) {
    Ask("0", "question_key");
    TapDone();
    RunFrames(2);
    Finish();
    Ask("0", "question_key");
    engine::input::Text("lamp");
    TapDone();
    RunFrames(2);
    ASSERT_EQ(data->QuestionSelected.size(), 1u);
    // The first, empty answer left a record behind, so the second is joined to an empty text and
    // the hyphen comes first.
    EXPECT_EQ(data->QuestionSelected[0].value, "-lamp");
}

// The leftover "lamp" starts with a small letter, which no name may, so the field opens empty.
TEST_F(Questions, ANameQuestionDoesNotOpenOnAnAnswersText) {
    Ask("0", "question_key");
    engine::input::Text("lamp");
    TapDone();
    RunFrames(2);
    Finish();

    Ask("0", "name");
    EXPECT_EQ(answerField->Text(), "");
    // A capital is forced at the start and after a hyphen, but not after an apostrophe.
    engine::input::Text("ab'cd-ef");
    EXPECT_EQ(answerField->Text(), "Ab'cd-Ef");
    // Twenty more letters after the eight already there run past the limit. Decoding first makes
    // the check count characters and not bytes, as the limit does.
    engine::input::Text("ghijklmnopqrstuvwxyz");
    EXPECT_EQ(text::Decode(answerField->Text()).size(), kNameLimit);
}

// The typed text is thrown away with a log entry, yet the action still comes once; without it the
// story would stand still on a mistyped question.
TEST_F(Questions, ATypeThatAsksForNothingKeepsNothingAndTheStoryGoesOn) {
    Ask("0", "colour");
    engine::input::Text("red");
    TapDone();
    RunFrames(2);
    EXPECT_THAT(savedNames, testing::IsEmpty());
    EXPECT_THAT(savedAnswers, testing::IsEmpty());
    EXPECT_EQ(actions, 1);
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("neither a name nor an answer")));
}

}  // namespace
}  // namespace velmora::message_test
