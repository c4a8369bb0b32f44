/*
 * Phone messages are sent as events to a PhoneController built on a small canvas, and the tests
 * read the chat rows, the saved lines and the story's steps. A message picks its chat, opens it
 * with the history stored in Data_Seria, adds a bubble and reports the new line for saving. Once
 * the bubble has appeared a tap zone becomes active, and one tap on it sends NewAction. Hiding the
 * phone or showing a choice switches that zone off. Fades and taps need frames, so the tests run
 * frames between steps.
 */
#include <gmock/gmock.h>

#include "../story_fixture.h"
#include "core/events_manager.h"
#include "platform/engine/graphic.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/vertical_layout.h"
#include "story/engine/data_seria.h"
#include "story/view/phone_controller.h"
#include "story/view/phone_message.h"
#include "story/view/phone_tap_zone.h"

namespace velmora {
namespace {

using story_test::RunFrames;
using story_test::RunUntil;
using testing::ElementsAre;

constexpr float kChatWidth = 800;

// Rows of an episode's script whose field 8 is the message.
std::string Script(const std::vector<std::string>& texts) {
    std::string script;
    for (const std::string& text : texts) script += "1,sms_2;;;;;;;;" + text + "\n";
    return script;
}

// Builds one chat row; the controller receives this function as a part and uses it to make rows.
// The row carries the layout element and the PhoneMessage, while picture and labels hang from the
// child named Bubble, which the tests look up by name.
engine::Object& MessageTemplate(engine::Object& content) {
    engine::Object& row = content.AddChild("PhoneMessage");
    row.Add<ui::LayoutElement>();
    engine::Object& bubble = row.AddChild("Bubble");
    auto& image = bubble.Add<ui::Image>();
    image.SetHitTarget(false);
    auto label = [&bubble](std::string name) -> ui::Label& {
        auto& text = bubble.AddChild(std::move(name)).Add<ui::Label>();
        typesetting::Style style;
        style.size = 36;
        text.SetTextStyle(style);
        text.SetHitTarget(false);
        return text;
    };
    ui::Label& name = label("SenderName");
    ui::Label& text = label("Text");
    ui::Sprite left, right;
    left.width = right.width = 96;
    left.height = right.height = 97;
    right.height = 98;
    row.Add<PhoneMessage>(PhoneMessage::Parts{&name, &bubble, &image, &text, left, right});
    return row;
}

// Sets up story data, a phone and a button beneath it, and records what the phone sends out: story
// steps, answers and saved lines.
class Phone : public story_test::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // Saved lines come from the first episode; the lines of this visit from the holder's own.
        const std::string script = Script({"Привет, <Player>Вера!", "Ты где?", "Дома", "Иду", "Жду", "Ок"});
        LoadResources::BundleDict["maris_1_1"] =
            story_test::TestBundle("maris_1_1").Text("Script.csv", script).Finish();
        LoadResources::BundleDict["maris_0_0"] =
            story_test::TestBundle("maris_0_0").Text("Script.csv", script).Finish();

        engine::Stage& stage = engine::Stage::Get();
        data = &stage.Create("Data_Seria").Add<Data_Seria>();
        episode::Character ilya{"Ilya", {"Незнакомец", "Илья"}};
        // Names are counted from one, so 2 selects "Илья"; the first name must not show up in
        // titles or bubbles.
        ilya.currentName = 2;
        // Messages refer to these by position from one: 1 is the player, 2 is Ilya and 3 is Masha.
        data->Characters = {{"Player", {"Вера"}}, ilya, {"Masha", {"Маша"}}};
        data->PhoneGroups = {{"club", "Клуб"}};

        canvas = &stage.Create("Canvas");
        canvas->Transform().Stretch();
        // A button beneath the phone, where a choice's buttons lie.
        engine::Object& below = canvas->AddChild("ChoiceButton");
        below.Transform().Place({0.5f, 0.5f}, {0, -300}, {600, 150});
        below.Add<ui::Image>();
        subscriptions.push_back(below.Add<ui::Button>().Clicked.Subscribe([this] { ++choicePresses; }));
        // The phone is added to the canvas after the button and so lies over it; a tap gets
        // through to the button only when the phone lets it.
        BuildPhone();

        subscriptions.push_back(Events_Manager::NewAction.Subscribe([this](bool next) {
            EXPECT_TRUE(next);
            ++actions;
        }));
        subscriptions.push_back(Events_Manager::OperationComplete.Subscribe([this] { ++acks; }));
        subscriptions.push_back(
            Events_Manager::SaveNewSms.Subscribe([this](int source, std::string_view chat, int line) {
                saved.push_back(Saved{source, std::string(chat), line});
            }));
        RunFrames();
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are dropped before the base class takes the
        // stage down.
        subscriptions.clear();
        StoryTest::TearDown();
    }

    void BuildPhone() {
        engine::Object& root = canvas->AddChild("Phone");
        root.Transform().Stretch();
        group = &root.Add<ui::CanvasGroup>();
        engine::Object& shade = root.AddChild("Shade");
        shade.Transform().Stretch();
        // A clear tint leaves the shade unseen but still an image that can catch touches.
        shade.Add<ui::Image>().SetTint(engine::kClear);
        engine::Object& chat = root.AddChild("ScrollRect");
        chat.Transform().Place({0.5f, 0.5f}, {0, 0}, {kChatWidth, 1200});
        scroll = &chat.Add<ui::ScrollView>();
        engine::Object& viewport = chat.AddChild("Viewport");
        viewport.Transform().Stretch();
        viewport.Add<ui::Mask>();
        viewport.Add<ui::Image>().SetTint(engine::kClear);
        content = &viewport.AddChild("Content");
        // The content is as wide as the viewport and hangs from its top edge, so added rows make
        // it grow downwards.
        content->Transform().SetAnchors({0, 1}, {1, 1});
        content->Transform().SetPivot({0.5f, 1});
        ui::VerticalLayoutOptions options;
        options.spacing = 16;
        content->Add<ui::VerticalLayout>().SetOptions(options);
        // The height follows the rows. Without this the scroll view would have no overflow to
        // scroll.
        content->Add<ui::ContentSizeFitter>().SetFit(ui::ContentSizeFitter::Fit::kUnconstrained,
                                                     ui::ContentSizeFitter::Fit::kPreferredSize);
        scroll->SetViewport(viewport);
        scroll->SetContent(*content);
        title = &root.AddChild("Names").Add<ui::Label>();
        engine::Object& zone = root.AddChild("phoneTapZone");
        zone.Transform().Stretch();
        zone.Add<ui::Image>().SetTint(engine::kClear);
        // The zone covers the chat and would swallow drags, so it is given the scroll view to
        // move.
        auto& tap = zone.Add<PhoneTapZone>(*scroll);
        // The zone starts inactive; the controller switches it on when a message is ready for its
        // tap.
        zone.SetActive(false);
        tapZone = &zone;
        // The controller comes last because its parts point to the widgets built above.
        phone =
            &root.Add<PhoneController>(PhoneController::Parts{scroll, group, content, MessageTemplate, title, &tap});
    }

    struct Saved {
        int source;
        std::string chat;
        int line;
        bool operator==(const Saved&) const = default;
    };
    // A plain copy of what one row shows, so that whole chats can be compared by value. The name
    // is empty when its label is hidden.
    struct Bubble {
        std::string text;
        bool mine;
        std::string name;
        bool operator==(const Bubble&) const = default;
    };
    // GoogleTest finds this by argument lookup and uses it to print a readable bubble when a
    // comparison fails.
    friend void PrintTo(const Bubble& bubble, std::ostream* out) {
        *out << "{" << bubble.text << ", " << bubble.mine << ", " << bubble.name << "}";
    }

    std::vector<Bubble> Bubbles() const {
        std::vector<Bubble> bubbles;
        for (const auto& row : content->Children()) {
            // Inactive rows are not part of the chat on screen and would otherwise appear as extra
            // bubbles.
            if (!row->IsActiveSelf()) continue;
            engine::Object& bubble = *row->Child("Bubble");
            const auto* name = bubble.Child("SenderName");
            bubbles.push_back({bubble.Child("Text")->Get<ui::Label>()->Text(), row->Get<PhoneMessage>()->IsMine(),
                               name->IsActiveSelf() ? name->Get<ui::Label>()->Text() : ""});
        }
        return bubbles;
    }

    // The interpreter's phone line: the message comes without a wait, and the story waits for a tap.
    void Message(std::string parameters, std::string text, int line) {
        Events_Manager::OnSmsAddMessage(parameters, text, line);
    }
    static void Tap(engine::Vec2 at) {
        // Press and release each get a frame, so the input is handled as two separate steps.
        engine::input::PointerDown(at);
        RunFrames();
        engine::input::PointerUp(at);
        RunFrames();
    }
    static engine::Vec2 Centre() { return {540, 960}; }
    // The zone being active is not enough: the input must also find something to tap at the
    // centre, which is not so while the bubble appears.
    bool WaitsForTap() const { return tapZone->IsActive() && engine::input::WouldTap(Centre()); }

    Data_Seria* data = nullptr;
    engine::Object* canvas = nullptr;
    ui::CanvasGroup* group = nullptr;
    ui::ScrollView* scroll = nullptr;
    engine::Object* content = nullptr;
    ui::Label* title = nullptr;
    engine::Object* tapZone = nullptr;
    PhoneController* phone = nullptr;
    int actions = 0;
    int acks = 0;
    int choicePresses = 0;
    std::vector<Saved> saved;
    std::vector<Subscription> subscriptions;
};

TEST_F(Phone, TheFirstMessageOpensTheChatWithItsSavedHistoryAndIsSavedOnce) {
    data->PhoneHistory.AddPhoneLine("Ilya", "Ilya", 1, false, 1, 1);
    data->PhoneHistory.AddPhoneLine("Ilya", "player", 3, true, 1, 1);
    EXPECT_FALSE(group->BlocksRaycasts());

    // Sender 2 writes to 1, the player, so the chat is named after the other side, Ilya.
    Message("2,sms_1", "Ты где?", 2);
    // Saved lines come first in their order, then the new one. The tag <Player> is gone from the
    // first text.
    EXPECT_THAT(Bubbles(), ElementsAre(Bubble{"Привет, Вера!", false, ""}, Bubble{"Дома", true, ""},
                                       Bubble{"Ты где?", false, ""}));
    EXPECT_THAT(saved, ElementsAre(Saved{2, "Ilya", 2}));
    EXPECT_EQ(title->Text(), "Илья");
    EXPECT_TRUE(group->BlocksRaycasts());
    ASSERT_TRUE(RunUntil([this] { return group->Alpha() == 1; }, 1));

    // The same line once more, as after a restore: shown, but neither added nor saved again.
    Tap(Centre());
    Message("2,sms_1", "Ты где?", 2);
    RunFrames(30);
    EXPECT_EQ(Bubbles().size(), 3u);
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_TRUE(WaitsForTap()) << "the repeated line still takes its tap";
}

TEST_F(Phone, TakesOneTapPerMessageOnceItsBubbleHasAppeared) {
    Message("1,sms_2", "Иду", 4);
    EXPECT_FALSE(WaitsForTap());
    // This tap comes in the first frames of the bubble. It must be lost rather than kept for
    // later, or the story would move on by itself.
    Tap(Centre());
    EXPECT_EQ(actions, 0) << "a tap while the bubble appears does nothing";
    ASSERT_TRUE(RunUntil([this] { return WaitsForTap(); }, 1));

    Tap(Centre());
    EXPECT_EQ(actions, 1);
    // The tap switches the zone off at once, which is why the next tap cannot skip a message.
    EXPECT_FALSE(tapZone->IsActiveSelf());
    Tap(Centre());
    EXPECT_EQ(actions, 1) << "a second tap before the next message does nothing";

    Message("2,sms_1", "Жду", 5);
    ASSERT_TRUE(RunUntil([this] { return WaitsForTap(); }, 1));
    Tap(Centre());
    EXPECT_EQ(actions, 2);
    EXPECT_THAT(Bubbles(), ElementsAre(Bubble{"Иду", true, ""}, Bubble{"Жду", false, ""}));
}

TEST_F(Phone, AGroupChatNamesEverySenderButThePlayer) {
    // The name after sms_ is no number but a group, so every line goes to the chat "club" whoever
    // sends it.
    Message("2,sms_club", "Ты где?", 2);
    Message("1,sms_club", "Дома", 3);
    Message("3,sms_club", "Ок", 6);
    EXPECT_EQ(title->Text(), "Клуб");
    EXPECT_THAT(Bubbles(),
                ElementsAre(Bubble{"Ты где?", false, "Илья"}, Bubble{"Дома", true, ""}, Bubble{"Ок", false, "Маша"}));
    // The saved source is the sender's number, which a group needs since its chat name does not
    // tell who wrote.
    EXPECT_THAT(saved, ElementsAre(Saved{2, "club", 2}, Saved{1, "club", 3}, Saved{3, "club", 6}));
}

TEST_F(Phone, AnotherChatRebuildsTheListAndTakesItsTitleWhileOpen) {
    data->PhoneHistory.AddPhoneLine("Masha", "Masha", 5, false, 1, 1);
    Message("2,sms_1", "Ты где?", 2);
    // Here the player writes to 3, so the chat changes to Masha's although the sender is the
    // player.
    Message("1,sms_3", "Иду", 4);
    RunFrames();
    EXPECT_EQ(phone->CurrentChat(), "Masha");
    EXPECT_THAT(Bubbles(), ElementsAre(Bubble{"Жду", false, ""}, Bubble{"Иду", true, ""}));
    EXPECT_EQ(title->Text(), "Маша");
}

TEST_F(Phone, AChatScrolledUpByThePlayerStaysWhereItIs) {
    for (int line = 1; line <= 6; ++line) data->PhoneHistory.AddPhoneLine("Ilya", "Ilya", line, false, 1, 1);
    for (int line = 1; line <= 6; ++line) data->PhoneHistory.AddPhoneLine("Ilya", "Ilya", line, false, 2, 1);
    // The second six lines are stored under episode 2_1, so that bundle must exist for their texts
    // to be found. Twelve saved lines together make the chat longer than its 1200 units.
    LoadResources::BundleDict["maris_2_1"] = LoadResources::BundleDict["maris_1_1"];
    Message("2,sms_1", "Ты где?", 2);
    RunFrames(30);
    ASSERT_GT(content->Transform().Size().y, 1200) << "the chat is longer than its view";
    // Position 0 is the bottom of the chat, where the newest message stands.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 0.01f);

    // A drag on the tap zone scrolls the chat and is no tap.
    ASSERT_TRUE(WaitsForTap());
    engine::input::PointerDown({540, 700});
    // Ten steps of 60 carry the pointer from 700 down to 100. Moving it bit by bit with frames
    // between makes a drag, and pulls older messages into view.
    for (int step = 1; step <= 10; ++step) {
        RunFrames();
        engine::input::PointerMove({540, 700.0f - 60 * step});
    }
    engine::input::PointerUp({540, 100});
    RunFrames(30);
    // The list may still glide after the release; it is stopped so that scrolledTo is a resting
    // position.
    scroll->StopMovement();
    RunFrames();
    EXPECT_EQ(actions, 0);
    const float scrolledTo = scroll->VerticalNormalizedPosition();
    EXPECT_GT(scrolledTo, 0.05f);

    Tap(Centre());
    Message("2,sms_1", "Ок", 6);
    RunFrames(30);
    // The new row makes the content longer, so the same view has a slightly different normalized
    // position; the tolerance allows for that.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), scrolledTo, 0.05f) << "not pulled down";

    // Back at the bottom the chat must follow again, which shows that the scrolled position
    // decides and not the earlier drag.
    scroll->SetVerticalNormalizedPosition(0);
    RunFrames();
    ASSERT_NEAR(scroll->VerticalNormalizedPosition(), 0, 0.01f);
    Tap(Centre());
    Message("2,sms_1", "Жду", 5);
    RunFrames(30);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 0.01f) << "at the bottom it follows the new message";
}

TEST_F(Phone, HidingFadesTheOverlayOutAndAnswersOnce) {
    Message("2,sms_1", "Ты где?", 2);
    ASSERT_TRUE(RunUntil([this] { return WaitsForTap(); }, 1));
    Events_Manager::OnHidePhone();
    // Taps are cut off at once, while the answer waits until the fade has finished.
    EXPECT_FALSE(tapZone->IsActiveSelf());
    RunFrames(10);
    EXPECT_EQ(acks, 0);
    ASSERT_TRUE(RunUntil([this] { return acks > 0; }, 1));
    // Ten more frames would bring to light a second answer to the same request.
    RunFrames(10);
    EXPECT_EQ(acks, 1);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FALSE(phone->IsOpen());

    // Opened again on the same chat, the list goes on and the title is set anew.
    Message("3,sms_1", "Ок", 6);
    EXPECT_EQ(title->Text(), "Маша");
}

TEST_F(Phone, AChoiceShownOverAnOpenPhoneTakesItsTaps) {
    Message("2,sms_1", "Ты где?", 2);
    ASSERT_TRUE(RunUntil([this] { return WaitsForTap(); }, 1));
    Events_Manager::OnSetChoiceMessage();
    // With its zone off and its overlay letting touches through, the phone stays open without
    // standing in the way of the choice.
    EXPECT_FALSE(tapZone->IsActiveSelf());
    // The button lies 300 below the centre, at 960 - 300 = 660.
    Tap({540, 660});
    EXPECT_EQ(choicePresses, 1);
    EXPECT_EQ(actions, 0);

    // The pick ends the choice: the overlay blocks touches again, but the zone stays off until
    // another message comes, or one tap would move the story twice.
    Events_Manager::OnNewAction(true);
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_FALSE(WaitsForTap()) << "the choice's pick moved the story on";
}

TEST_F(Phone, AMessageThatNamesNoChatStillWaitsForItsTap) {
    // There are only three characters, so sender 7 leads to no chat. Nothing is shown or saved,
    // yet the tap must still come or the story would stand still.
    Message("7,sms_1", "Кто это?", 3);
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_TRUE(saved.empty());
    ASSERT_TRUE(RunUntil([this] { return WaitsForTap(); }, 1));
}

TEST_F(Phone, ABubbleWrapsAtItsShareOfTheChatOrHugsAShortText) {
    std::string longText;
    for (int i = 0; i < 30; ++i) longText += "слово ";
    Message("2,sms_1", longText, 2);
    Message("1,sms_2", "Да", 3);
    std::vector<PhoneMessage*> bubbles;
    for (const auto& row : content->Children()) bubbles.push_back(row->Get<PhoneMessage>());
    ASSERT_EQ(bubbles.size(), 2u);
    // The bubble may take 0.66 of the chat's 800, which is 528. The 56 taken off and added back is
    // the part of the width not open to text.
    EXPECT_FLOAT_EQ(bubbles[0]->BubbleWidth(), std::ceil(kChatWidth * 0.66f - 56 + 56));
    // More than three times the font size of 36 means that the text has really wrapped.
    EXPECT_GT(bubbles[0]->BubbleHeight(), 3 * 36);
    EXPECT_LT(bubbles[1]->BubbleWidth(), 200);
    // The row has to take the bubble's height, since the vertical layout stacks rows and not the
    // bubbles inside them.
    EXPECT_FLOAT_EQ(bubbles[1]->Owner().Transform().Size().y, bubbles[1]->BubbleHeight());
    const engine::Rect row = bubbles[1]->Owner().Transform().WorldRect();
    EXPECT_NEAR(bubbles[1]->Owner().Child("Bubble")->Transform().WorldRect().Right(), row.Right(), 0.5f)
        << "the player's bubble hangs from the right";
}

}  // namespace
}  // namespace velmora
