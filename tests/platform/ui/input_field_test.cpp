/*
 * Types into a field through the engine's input, as a player would, and checks its text, its caret
 * and the two signals it sends. SetUp builds the field from an image, a label for the text and a
 * label for the placeholder, and records both signals in lists. Text and keys go to whichever
 * field has the focus, so a test has to tap the field or call Activate before it types. The field
 * covers 140 to 940 across and 910 to 1010 up, which decides what counts as a tap elsewhere.
 */
#include "platform/ui/input_field.h"

#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "ui_fixture.h"

namespace velmora::ui {
namespace {

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Object& object = Box("field", {540, 960}, {800, 100});
        object.Add<Image>();
        field = &object.Add<InputField>();
        engine::Object& text = object.AddChild("text");
        text.Transform().Stretch();
        label = &text.Add<Label>();
        engine::Object& hint = object.AddChild("placeholder");
        hint.Transform().Stretch();
        placeholder = &hint.Add<Label>();
        placeholder->SetText("Имя");
        field->SetTextLabel(*label);
        field->SetPlaceholder(*placeholder);
        // Copies the text, since a view may not outlast the call that hands it over.
        changes = field->ValueChanged.Subscribe([this](std::string_view text) { changed.emplace_back(text); });
        ends = field->EditEnded.Subscribe([this](std::string_view text) { ended.emplace_back(text); });
    }

    static void Type(std::string_view text) { engine::input::Text(text); }
    static void Key(std::string_view key) { engine::input::Key(key); }

    InputField* field = nullptr;
    Label* label = nullptr;
    Label* placeholder = nullptr;
    std::vector<std::string> changed;
    std::vector<std::string> ended;
    // Declared after the lists they fill, so the subscriptions are destroyed before them.
    Subscription changes;
    Subscription ends;
};

TEST_F(InputFieldTest, KeysGoNowhereUntilATapFocusesTheField) {
    Type("abc");
    EXPECT_EQ(field->Text(), "");
    Tap({540, 960});
    EXPECT_TRUE(field->IsFocused());
    Type("abc");
    EXPECT_EQ(field->Text(), "abc");
    EXPECT_EQ(label->Text(), "abc");
    // The placeholder is hidden by switching off its whole object, not by emptying its label.
    EXPECT_FALSE(placeholder->Owner().IsActiveSelf());
}

TEST_F(InputFieldTest, EachEditingKey) {
    field->Activate();
    Type("Привет");
    // The caret counts characters, not bytes: these six letters take twelve bytes in UTF-8.
    EXPECT_EQ(field->CaretIndex(), 6);
    Key("Backspace");
    EXPECT_EQ(field->Text(), "Приве");
    Key("Home");
    Key("Delete");
    EXPECT_EQ(field->Text(), "риве");
    // From the start, two steps put the caret after "ри", and the dash goes in there. Left then
    // steps back over the dash, so Backspace takes the "и" before it.
    Key("Right");
    Key("Right");
    Type("-");
    EXPECT_EQ(field->Text(), "ри-ве");
    Key("Left");
    Key("Backspace");
    EXPECT_EQ(field->Text(), "р-ве");
    Key("End");
    Key("Delete");  // nothing after the caret
    Type("т!");
    EXPECT_EQ(field->Text(), "р-вет!");
    Key("Home");
    Key("Backspace");  // nothing before it
    // One notice for each call that changed something: a whole typed string counts once, and the
    // two keys with nothing to delete sent none.
    EXPECT_THAT(changed, testing::ElementsAre("Привет", "Приве", "риве", "ри-ве", "р-ве", "р-вет!"));

    Key("Enter");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_THAT(ended, testing::ElementsAre("р-вет!"));
    // Enter has taken the focus away, so this letter reaches nobody.
    Type("x");
    EXPECT_EQ(field->Text(), "р-вет!");
}

TEST_F(InputFieldTest, ATapElsewhereEndsTheEditAndATapInTheTextPutsTheCaretThere) {
    field->SetText("abcdef");
    // Text set by the program is not reported as a change; only the player's edits are.
    EXPECT_TRUE(changed.empty());
    Tap({540, 960});
    // Read once the field has the focus, so it is the place where the text stands during the edit.
    const float start = label->CanvasRect().x;
    Tap({start + 1, 960});
    EXPECT_EQ(field->CaretIndex(), 0);
    Tap({930, 960});  // beyond the end of the text
    EXPECT_EQ(field->CaretIndex(), 6);
    Tap({540, 1800});
    EXPECT_FALSE(field->IsFocused());
    // The taps within the field did not end the edit, and the end is reported even though the text
    // is as it was.
    EXPECT_THAT(ended, testing::ElementsAre("abcdef"));
}

TEST_F(InputFieldTest, TypingIsCheckedByTheLimitAndTheValidationCharacterByCharacter) {
    field->SetCharacterLimit(5);
    field->SetValidation(Validation::kName);
    field->Activate();
    Type("анна-мария");
    // The name rule makes the first letter a capital, and the limit stops the text at its fifth
    // character.
    EXPECT_EQ(field->Text(), "Анна-");
    Key("Backspace");
    // Backspace left four characters, so the first space fits and fills the limit; all that
    // follows is dropped.
    Type("  мария");
    EXPECT_EQ(field->Text(), "Анна ");

    field->SetCharacterLimit(0);
    field->SetValidation(Validation::kAlphanumeric);
    field->SetText("");
    Type("Zoë 42-ж\n");
    // Only Latin letters without accents and digits pass; the others are dropped one by one and do
    // not spoil the rest of the string.
    EXPECT_EQ(field->Text(), "Zo42");
    EXPECT_TRUE(placeholder->Owner().IsActiveSelf() == field->Text().empty());
}

TEST_F(InputFieldTest, APasswordShowsDotsAndKeepsItsTextAndTagsAreNotRead) {
    field->SetPassword(true);
    field->Activate();
    Type("<b>x</b>");
    EXPECT_EQ(field->Text(), "<b>x</b>");
    EXPECT_EQ(label->TextStyle().mask, U'•');
    EXPECT_FALSE(label->TextStyle().richText);
    // All 8 characters of "<b>x</b>" are laid out; had the tags been read, only the x would count.
    EXPECT_EQ(label->CurrentLayout()->characters, 8);
    field->SetPassword(false);
    EXPECT_EQ(label->TextStyle().mask, typesetting::kNoMask);
}

}  // namespace
}  // namespace velmora::ui
