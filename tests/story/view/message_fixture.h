// The message window, the choice box and the currency panel laid out as the play scene lays them out, over a main
// bundle of plain pictures of the real sizes, with a cast of two and a story of two stats. It counts the
// acknowledgements and keeps what the views raise.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "../story_fixture.h"
#include "core/events_manager.h"
#include "platform/system/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/vertical_layout.h"
#include "story/engine/data_seria.h"
#include "story/view/bubble_rules.h"
#include "story/view/character_main.h"
#include "story/view/choice_button.h"
#include "story/view/choice_buttons_manager.h"
#include "story/view/currency_manager.h"
#include "story/view/message_metrics.h"
#include "story/view/messages_main.h"

namespace velmora::message_test {

using story_test::RunFrames;
using story_test::RunUntil;
namespace metrics = message_metrics;

// The pictures are built on the first call and shared by later tests in the same process, which
// works because the bundle is const.
inline std::shared_ptr<const media::Bundle> InterfaceBundle() {
    static const auto bundle = [] {
        story_test::TestBundle pictures("maris_main");
        const std::string root = "Assets/Resources/Maris/Main/Interface/";
        for (int k = 1; k <= 6; ++k) {
            // Heights grow by 58 a step, from 128 for the first picture to 418 for the sixth, so a
            // test can read from a bubble's height which picture was chosen.
            pictures.Picture(root + "Message" + std::to_string(k) + ".png", 960, 70 + 58 * k);
            pictures.Picture(root + "Message" + std::to_string(k) + "_phone.png", 960, 70 + 58 * k);
        }
        for (const char* plate : {"NameL", "NameR", "NameL_phone", "NameR_phone"})
            pictures.Picture(root + plate + ".png", 560, 130);
        pictures.Picture(root + "Item_Call.png", 128, 128).Picture(root + "TimerWindow.png", 320, 140);
        // The priced buttons are 10 pixels taller here than the free ones, so that a test can tell them apart.
        for (int k = 1; k <= 3; ++k) {
            // Free buttons come out 170, 220 and 270 high, and priced ones 180, 230 and 280.
            pictures.Picture(root + "ButtonChoice" + std::to_string(k) + ".png", 980, 120 + 50 * k);
            pictures.Picture(root + "ButtonBuyChoice" + std::to_string(k) + ".png", 980, 130 + 50 * k);
        }
        return pictures.Finish();
    }();
    return bundle;
}

inline typesetting::Style Text(float size) {
    typesetting::Style style;
    style.family = typesetting::Family::kSerif;
    style.size = size;
    style.horizontal = typesetting::HorizontalAlignment::kCenter;
    style.vertical = typesetting::VerticalAlignment::kMiddle;
    return style;
}

inline ui::Label& AddText(engine::Object& parent, std::string name, engine::Vec2 size, float fontSize = 40) {
    engine::Object& object = parent.AddChild(std::move(name));
    object.Transform().Place({0.5f, 0.5f}, {0, 0}, size);
    auto& label = object.Add<ui::Label>();
    label.SetTextStyle(Text(fontSize));
    return label;
}

inline ui::Image& AddPicture(engine::Object& parent, std::string name, engine::Vec2 size) {
    engine::Object& object = parent.AddChild(std::move(name));
    object.Transform().Place({0.5f, 0.5f}, {0, 0}, size);
    auto& image = object.Add<ui::Image>();
    // A picture is not a hit target here: one lying over a button's centre would otherwise take
    // the tap, and Tappable would find the wrong owner.
    image.SetHitTarget(false);
    return image;
}

// The manager calls this for each option. Picture, text, icon and price start transparent, so that
// a fade-in has something to raise, and the height of 0 is left to be set from the chosen picture.
// The button's own image is added directly and not through AddPicture, which would have switched
// off its hit target.
inline engine::Object& ButtonTemplate(engine::Object& box) {
    engine::Object& button = box.AddChild("ButtonChoice");
    button.Transform().Place({0.5f, 1}, {0, 0}, {metrics::kChoiceButtonWidth, 0}, {0.5f, 1});
    button.Add<ui::Image>().SetAlpha(0);
    button.Add<ui::Button>();
    AddText(button, "Text", {880, 100}).SetAlpha(0);
    engine::Object& cost = button.AddChild("Cost");
    cost.Transform().Place({1, 0.5f}, {0, 0}, {metrics::kCostPanelWidth, metrics::kCostPanelHeight}, {1, 0.5f});
    AddPicture(cost, "Icon", {160, 160}).SetAlpha(0);
    AddText(cost, "Price", {300, 160}).SetAlpha(0);
    return button;
}

// Currency_Manager calls this for each entry. It supplies the plain objects alone; the
// CurrencyObject that the tests read is not added here.
inline engine::Object& EntryTemplate(engine::Object& panel) {
    engine::Object& entry = panel.AddChild("CurrencyObject");
    entry.Transform().Place({0, 1}, {0, 0}, {300, 300}, {0, 1});
    entry.Add<ui::Image>();
    AddPicture(entry, "Icon", {90, 90});
    AddText(entry, "Value", {150, 90});
    return entry;
}

// Base for tests that need the whole message window. It fills the shared story data afresh for
// each test, builds the scene and records what the views raise, so a test can act through events
// and then compare the counters and lists. A derived fixture calls this SetUp first and can then
// add to canvas.
class MessageTest : public story_test::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // Redirected before anything is built, so that lines logged during the building are kept
        // as well.
        log::Redirect([this](log::Level, std::string_view line) { logged.emplace_back(line); });
        Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
        story.FontColor = {0.1f, 0.2f, 0.3f, 1};
        story.NameTextPosition = {300, 6, 0};
        story.NameTextWidth = 360;
        story.NamePositionY = 24;
        story.NameImageScale = 0.38f;
        story.ChoiceButtonsPositionY = -260;
        story.ChoiceButtonsSpace = 24;
        story.TypeMessageImageScale = 1;
        // Courage at 3 and charm at 0 let a test open one gate and keep the other shut, as with
        // "stat_courage_3" and "stat_charm_1".
        story.StatsData = {{3, 0, "Смелость", "courage"}, {0, 0, "Обаяние", "charm"}};
        // The bundle is in place before the window is built, so the views can find their pictures
        // from the start.
        LoadResources::BundleResources = {InterfaceBundle()};
        Data_Main::Feather_Count = 10;

        engine::Stage& stage = engine::Stage::Get();
        data = &stage.Create("Data_Seria").Add<Data_Seria>();
        episode::Character player{"Player", {"Вера"}};
        player.position_Dialog = 1000;
        player.position_Down = 20;
        episode::Character ilya{"Ilya", {"Незнакомец", "Илья"}};
        // The names count from 1, so 2 selects Илья, the second of the two.
        ilya.currentName = 2;
        ilya.position_Dialog = 900;
        data->Characters = {player, ilya};

        canvas = &stage.Create("Canvas");
        canvas->Transform().Stretch();
        portraits = &canvas->AddChild("Characters")
                         .Add<Character_Main>(canvas->AddChild("Left").Add<ui::RawImage>(),
                                              canvas->AddChild("Right").Add<ui::RawImage>());
        BuildWindow();

        // Subscribed after the window is built, so that events raised during the building do not
        // reach the counters.
        subscriptions.push_back(Events_Manager::OperationComplete.Subscribe([this] { ++acks; }));
        subscriptions.push_back(Events_Manager::SaveChoice.Subscribe([this](int position, bool isBuy) {
            saves.push_back({position, isBuy});
        }));
        subscriptions.push_back(Events_Manager::NewAction.Subscribe([this](bool) { ++actions; }));
        subscriptions.push_back(
            Events_Manager::SetNewScriptLineNumber.Subscribe([this](int line) { targets.push_back(line); }));
        subscriptions.push_back(Events_Manager::FeatherUpdate.Subscribe([this] { ++featherUpdates; }));
    }
    // The subscribers and the log sink capture this and have to go before the fixture does.
    void TearDown() override {
        subscriptions.clear();
        log::Redirect(nullptr);
        StoryTest::TearDown();
    }

    // Builds the pieces first and the two views last, because the views take pointers to pieces
    // that must exist by then. The pieces belong to the object tree; the fixture and the views
    // just refer to them.
    void BuildWindow() {
        engine::Object& window = canvas->AddChild("MessageWindow");
        window.Transform().Place({0.5f, 0.5f}, {0, 0}, {metrics::kBubbleWidth, 0}, {0.5f, 1});
        choiceImage = &AddPicture(window, "ChoiceImage", {960, 720});
        engine::Object& bubble = window.AddChild("MessageImage");
        // The bubble spans the window's width and hangs from its top edge, so it grows downwards.
        // Its first height, 128, is that of the smallest message picture.
        bubble.Transform().SetAnchors({0, 1}, {1, 1});
        bubble.Transform().SetPivot({0.5f, 1});
        bubble.Transform().SetSizeDelta({0, 128});
        bubbleImage = &bubble.Add<ui::Image>();
        bubbleImage->SetHitTarget(false);
        engine::Object& body = bubble.AddChild("MessageText");
        body.Transform().Stretch(40, 0, 40, 0);
        bodyText = &body.Add<ui::Label>();
        bodyText->SetTextStyle(Text(40));
        engine::Object& field = bubble.AddChild("InputField");
        field.Transform().Place({0.5f, 0.5f}, {0, 0}, {metrics::kBubbleTextWidth, 110});
        field.Add<ui::Image>();
        auto& input = field.Add<ui::InputField>();
        input.SetTextLabel(AddText(field, "Text", {metrics::kBubbleTextWidth, 110}));
        input.SetPlaceholder(AddText(field, "Placeholder", {metrics::kBubbleTextWidth, 110}));
        answerField = &input;
        callLeft = &AddPicture(bubble, "TypeMessageL", {100, 100});
        callRight = &AddPicture(bubble, "TypeMessageR", {100, 100});
        bufferText = &AddText(window, "BufferText", {metrics::kBubbleTextWidth, 58});
        // Handed over inactive, so this label is not drawn in the window.
        bufferText->Owner().SetActive(false);
        carrier = &window.AddChild("NamePosition");
        carrier->Transform().Place({0.5f, 1}, {0, 0}, {0, 0});
        for (int i = 0; i < 3; ++i) {
            plates[i] = &AddPicture(*carrier, "Plate" + std::to_string(i), {372, 86});
            names[i] = &AddText(*carrier, "Name" + std::to_string(i), {372, 86});
        }
        timerImage = &AddPicture(window, "TimerImage", {320, 140});
        timerText = &AddText(timerImage->Owner(), "TimerText", {320, 140});

        box = &window.AddChild("ChoicePanel");
        box->Transform().Place({0.5f, 1}, {0, 0}, {metrics::kChoiceBoxWidth, 0}, {0.5f, 1});
        ui::VerticalLayoutOptions options;
        options.childAlignment = ui::Alignment::kUpperCenter;
        // The layout must leave the children's sizes alone, since each button's height comes from
        // its picture and the tests read it back.
        options.controlChildWidth = options.controlChildHeight = options.expandChildWidth = false;
        box->Add<ui::VerticalLayout>().SetOptions(options);
        // The box starts with no height and takes it from the buttons it holds.
        box->Add<ui::ContentSizeFitter>();
        box->Add<ui::CanvasGroup>();
        // The manager sits beside the box and not inside it, so it stays active when the box is
        // switched off.
        engine::Object& holder = window.AddChild("ChoiceButtons_Manager");
        holder.Transform().Place({0.5f, 1}, {0, 0}, {metrics::kChoiceBoxWidth, 0}, {0.5f, 1});
        ui::Label& optionText = AddText(holder, "BufferText", {980, 54});
        optionText.Owner().SetActive(false);

        // The parts are matched by position, and neighbours such as bodyText and bufferText, or
        // callLeft and callRight, have the same type. A swapped pair would compile and show up
        // just as a wrong picture or text.
        messages = &window.Add<Messages_Main>(Messages_Main::Parts{
            bodyText, bufferText, bubbleImage, plates[0], names[0], plates[1], names[1], plates[2], names[2], carrier,
            portraits, &input, canvas, timerImage, timerText, choiceImage, callLeft, callRight, box});
        manager = &holder.Add<ChoiceButtons_Manager>(ChoiceButtons_Manager::Parts{box, ButtonTemplate, &optionText});
    }

    // The interpreter's side of a text choice: the options, then the prompt, answered once the buttons are in.
    void OpenChoice(const std::vector<std::pair<std::string, std::string>>& options, std::string parameters = "",
                    std::string speaker = "0", bool waitForButtons = true) {
        // The order matters: the choice is announced, its parameters are set, the options are
        // created, and the prompt comes last, because showing it is what brings the buttons in.
        Events_Manager::OnSetChoiceMessage();
        Events_Manager::OnSetParametersForChoice(parameters);
        int option = 0;
        for (const auto& [text, cost] : options) {
            ++option;
            Events_Manager::OnCreateChoiceButton("7_" + std::to_string(option), text, cost, 40 + option, true);
        }
        // Cleared just before the prompt, so that a later acks of 1 means the prompt's answer and
        // nothing from the setup.
        acks = 0;
        Events_Manager::OnSetMessage(speaker, "Куда пойти?");
        if (waitForButtons) {
            // A failed assertion here leaves this helper but not the calling test, which goes on
            // with its next line. Without the wait the helper returns while the buttons are still
            // fading in.
            ASSERT_TRUE(RunUntil([this] { return acks > 0; }, 5));
        }
    }

    std::vector<ChoiceButton*> Buttons() const { return manager->Buttons(); }
    // True when the topmost hit at the button's centre is the button's own graphic and it accepts
    // input, so a covered button and a locked one both give false.
    bool Tappable(const ChoiceButton& button) const {
        const engine::Hit hit = engine::HitTest(button.Owner().Transform().WorldRect().Center());
        return hit.graphic && &hit.graphic->Owner() == &button.Owner() && hit.interactable;
    }

    // These pointers own nothing; they refer to objects in the stage that SetUp creates anew for
    // each test.
    Data_Seria* data = nullptr;
    engine::Object* canvas = nullptr;
    Character_Main* portraits = nullptr;
    Messages_Main* messages = nullptr;
    ChoiceButtons_Manager* manager = nullptr;
    ui::Label* bodyText = nullptr;
    ui::InputField* answerField = nullptr;
    ui::Label* bufferText = nullptr;
    ui::Image* bubbleImage = nullptr;
    ui::Image* choiceImage = nullptr;
    ui::Image* callLeft = nullptr;
    ui::Image* callRight = nullptr;
    ui::Image* timerImage = nullptr;
    ui::Label* timerText = nullptr;
    ui::Image* plates[3] = {};
    ui::Label* names[3] = {};
    engine::Object* carrier = nullptr;
    engine::Object* box = nullptr;

    int acks = 0;
    int actions = 0;
    int featherUpdates = 0;
    // Each pair holds the index of the changed entry in ChoiceSelected and whether the pick was a
    // purchase.
    std::vector<std::pair<int, bool>> saves;
    std::vector<int> targets;
    std::vector<std::string> logged;
    std::vector<Subscription> subscriptions;
};

}  // namespace velmora::message_test
