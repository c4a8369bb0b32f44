/*
 * Plays short scripts through a ScriptReader on a live stage and checks what it requests, saves
 * and skips. Play puts a script into an in-memory bundle, sets the start line and adds the reader.
 * The reader's requests arrive as events; Views logs them, and Settle, frame by frame, reports the
 * pending one as done, which lets the reader go on. A test moves the story with OnNewAction,
 * preceded by OnSetNewScriptLineNumber for a picked option. Script lines count from 1 in starts,
 * jumps and saves.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "../story_fixture.h"
#include "core/events_manager.h"
#include "platform/engine/stage.h"
#include "story/engine/data_seria.h"
#include "story/engine/load_data.h"
#include "story/engine/script_reader.h"

namespace velmora {
namespace {

using story_test::RunFrames;
using story_test::RunUntil;
using testing::ElementsAre;
using testing::IsSupersetOf;

// Stands in for the story's views: records every request and answers it in the next frame, except those that the
// real views never answer.
class Views {
public:
    // A handler that goes through answer leaves a request pending until the next AnswerPending.
    // One that only logs leaves nothing to answer, so after it the reader goes on by itself or
    // waits for the player.
    Views() {
        // A local that the handlers copy: they run after the constructor has returned, when a
        // reference to it would dangle.
        auto answer = [this](std::string request) {
            requests.push_back(std::move(request));
            pending = true;
        };
        Keep(Events_Manager::DestroyMessage.Subscribe([=] { answer("DestroyMessage"); }));
        Keep(Events_Manager::DestroyCharacter.Subscribe(
            [=](int c) { answer("DestroyCharacter " + std::to_string(c)); }));
        Keep(Events_Manager::SetCharacter.Subscribe([=](std::string_view c, std::string_view e) {
            answer("SetCharacter " + std::string(c) + "|" + std::string(e));
        }));
        Keep(Events_Manager::SetMessage.Subscribe([=](std::string_view s, std::string_view m) {
            answer("SetMessage " + std::string(s) + "|" + std::string(m));
        }));
        Keep(Events_Manager::SelectAudioSample.Subscribe(
            [=](int n, std::string_view source) { answer("Audio " + std::to_string(n) + " " + std::string(source)); }));
        Keep(Events_Manager::SelectSoundStandart.Subscribe([=](int n) { answer("Sound " + std::to_string(n)); }));
        Keep(Events_Manager::SetBackground.Subscribe(
            [this, answer](std::string_view n, std::string_view p, std::string_view e) {
                if (n == "EndScreen") {
                    requests.push_back("SetBackground EndScreen");
                    return;
                }
                answer("SetBackground " + std::string(n) + "|" + std::string(p) + "|" + std::string(e));
            }));
        Keep(Events_Manager::CreateChoiceButton.Subscribe(
            [=](std::string_view number, std::string_view text, std::string_view cost, int line, bool) {
                answer("Button " + std::string(number) + "|" + std::string(text) + "|" + std::string(cost) + "|" +
                       std::to_string(line));
            }));
        Keep(Events_Manager::SetSwipeChoiceParameters.Subscribe(
            [=](std::span<const std::string> fields) { answer("Swipe " + fields.front()); }));
        Keep(Events_Manager::SwipeChoiceVisible.Subscribe([this](bool) { requests.push_back("SwipeVisible"); }));
        Keep(Events_Manager::SetChoiceMessage.Subscribe([this] { requests.push_back("SetChoiceMessage"); }));
        Keep(Events_Manager::HidePhone.Subscribe([=] { answer("HidePhone"); }));
        Keep(Events_Manager::ChoiceButtonsVisible.Subscribe([=] { answer("ButtonsVisible"); }));
        Keep(Events_Manager::ChoiceButtonsHide.Subscribe([=] { answer("ButtonsHide"); }));
        Keep(Events_Manager::SmsAddMessage.Subscribe([this](std::string_view parameters, std::string_view, int line) {
            requests.push_back("Sms " + std::string(parameters) + " " + std::to_string(line));
        }));
        Keep(Events_Manager::SetQuestionMessage.Subscribe(
            [this](std::string_view c, std::string_view, std::string_view) {
                requests.push_back("Question " + std::string(c));
            }));
        Keep(Events_Manager::SetParametersForChoice.Subscribe(
            [this](std::string_view p) { requests.push_back("Parameters " + std::string(p)); }));
        // Writing the line back to the history lets a test start again from the saved position.
        Keep(Events_Manager::SaveScenarioLine.Subscribe([this](int line) {
            saved.push_back(line);
            Data_Main::CurrentHistory().CurrentScenarioLine = line;
        }));
        Keep(Events_Manager::SaveStat.Subscribe([this](int n, std::string_view id) {
            events.push_back("SaveStat " + std::to_string(n) + " " + std::string(id));
        }));
        Keep(Events_Manager::SetStatNotification.Subscribe(
            [this](int n, int v) { events.push_back("StatToast " + std::to_string(n) + " " + std::to_string(v)); }));
        Keep(Events_Manager::SaveCharacterLayers.Subscribe([this](int p, int c, std::string_view layer) {
            events.push_back("SaveLayers " + std::to_string(p) + " " + std::to_string(c) + " " + std::string(layer));
        }));
        Keep(Events_Manager::SaveCharacterCurrentLayer.Subscribe([this](int c, std::string_view layer) {
            events.push_back("SaveCurrentLayer " + std::to_string(c) + " " + std::string(layer));
        }));
        Keep(Events_Manager::UpdateTestModeInfo.Subscribe([this](int line) { testLines.push_back(line); }));
        Keep(Events_Manager::OperationComplete.Subscribe([this] { pending = false; }));
    }

    // Answers the request raised last, as a view does once its work is done.
    void AnswerPending() {
        if (pending) Events_Manager::OnOperationComplete();
    }

    std::vector<std::string> requests;
    std::vector<std::string> events;
    std::vector<int> saved;
    std::vector<int> testLines;
    bool pending = false;

private:
    // Keeps each subscription for the lifetime of the Views; the handlers capture this, so they
    // must not outlive it.
    void Keep(Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }
    std::vector<Subscription> _subscriptions;
};

// Runs one ScriptReader at a time against Views. Views is a member, so it is listening before
// SetUp runs; a test that plays twice destroys the first reader before adding the second.
class Interpreter : public story_test::StoryTest {
protected:
    // The base SetUp comes first because it clears the stage and replaces the story record; stats
    // or objects set up before it would be lost.
    void SetUp() override {
        StoryTest::SetUp();
        Data_Main::CurrentHistory().StatsData = {{0, 0, "Смелость", "courage"}};
        engine::Object& holder = engine::Stage::Get().Create("Data_Seria");
        data = &holder.Add<Data_Seria>();
        holder.Add<LoadData>();
        episode::Character player{.id = "Player", .names = {"Вера"}};
        // Five contents give a script the items 1 to 5, so that set;Player;dress;5 reaches the
        // last one, content[4].
        player.layer.push_back({.name = "dress", .current = 1});
        player.layer.back().content = std::vector<episode::Content>(5);
        data->Characters = {player, {.id = "Ilya", .names = {"Незнакомец", "Илья"}}};
        touch = &engine::Stage::Get().Create("touchController");
        endScreen = &engine::Stage::Get().Create("endScreen");
        endScreen->SetActive(false);
        testInfo = &engine::Stage::Get().Create("testInfoWindow");
    }
    void TearDown() override {
        Data_Main::TEST_MODE = false;
        StoryTest::TearDown();
    }

    void Play(const std::string& script, int line = 1) {
        // The start line and the bundle must be in place before the reader is added, since it
        // takes its position and script from them. The bundle key and asset path spell out the
        // story, season and episode chosen by SelectStory.
        Data_Main::CurrentHistory().CurrentScenarioLine = line;
        LoadResources::BundleDict["maris_1_1"] = story_test::TestBundle("maris_1_1")
                                                     .Text("Assets/Resources/Maris/Season_1/Seria_1/Script.csv", script)
                                                     .Finish();
        reader = &engine::Stage::Get().Create("ScriptReader").Add<ScriptReader>(*testInfo, *touch, *endScreen);
        Settle();
    }
    // Frames, answering every request, until the story waits.
    void Settle() {
        // At most one request is answered per frame, so 200 frames cover up to 200 requests, about
        // 3.3 seconds of game time. The count is fixed: the frames left over after the story has
        // come to rest would reveal a step taken without a tap.
        for (int frame = 0; frame < 200; ++frame) {
            RunFrames();
            views.AnswerPending();
        }
    }
    void Tap() {
        ASSERT_TRUE(touch->IsActiveSelf()) << "the story does not wait for a tap";
        Events_Manager::OnNewAction(true);
        Settle();
    }
    void ClearRequests() { views.requests.clear(); }

    Views views;
    Data_Seria* data = nullptr;
    engine::Object* touch = nullptr;
    engine::Object* endScreen = nullptr;
    engine::Object* testInfo = nullptr;
    ScriptReader* reader = nullptr;
};

const std::string kLine = "1;2;Pier;l;1;-1;3;;Привет";

TEST_F(Interpreter, APlainLineRequestsItsStepsInOrderAndWaitsForATap) {
    Play("0;;Pier;;;;;;Туман\n" + kLine + "\nend;;;;;;;;\n", 2);
    EXPECT_THAT(views.requests,
                ElementsAre("DestroyMessage", "DestroyCharacter 1", "Audio 1 Music", "Audio 3 Sounds", "Sound -1",
                            "SetBackground Pier|l|", "SetCharacter 1|2", "SetMessage 1|Привет"));
    EXPECT_TRUE(touch->IsActiveSelf());
    // Resuming on the saved line shows it without saving it again.
    EXPECT_TRUE(views.saved.empty());
}

TEST_F(Interpreter, CommandsRunInOneTapAndOnlyTheNextShownLineIsSaved) {
    Data_Main::TEST_MODE = true;
    Play("0;;Pier;;;;;;Туман\nadd;stat;courage;2\ngo;\"5\";\nset;Ilya;name;2\n" + kLine + "\nend;;;;;;;;\n");
    ClearRequests();
    Tap();
    EXPECT_EQ(Data_Main::CurrentHistory().StatsData[0].Count, 2);
    EXPECT_EQ(data->Characters[1].currentName, 1) << "the jump passes the name line";
    EXPECT_THAT(views.events, ElementsAre("StatToast 1 2", "SaveStat 0 courage"));
    EXPECT_THAT(views.saved, ElementsAre(5));
    EXPECT_THAT(views.testLines, ElementsAre(1, 2, 3, 5));
    EXPECT_EQ(views.requests.back(), "SetMessage 1|Привет");
}

TEST_F(Interpreter, ATextChoiceOffersTheOptionsWhoseConditionsHoldAndTheButtonLeadsToItsTarget) {
    Play(
        "0;;Pier;;;;;;Туман\n"
        "choice_4;text;3;random\n" +
        kLine +
        "\n"
        "7;;;;;;;;Налево\n"
        "8;;stat_courage > 5;;;;;;Направо\n"
        "8;15;;;;;;;Прямо\n"
        "0;;Cafe;;;;;;Семь\n"
        "0;;Cafe;;;;;;Восемь\n"
        "end;;;;;;;;\n");
    ClearRequests();
    Tap();
    // Courage is 0, so stat_courage > 5 fails and the second option gets no button. The third
    // keeps its place in its number: 4_3, not 4_2. The buttons are requested before the prompt,
    // which then runs the remaining steps of a plain line.
    EXPECT_THAT(views.requests,
                ElementsAre("DestroyMessage", "SetChoiceMessage", "Parameters random", "Button 4_1|Налево||7",
                            "Button 4_3|Прямо|15|8", "DestroyCharacter 1", "Audio 1 Music", "Audio 3 Sounds",
                            "Sound -1", "SetBackground Pier|l|", "SetCharacter 1|2", "SetMessage 1|Привет"));
    EXPECT_FALSE(touch->IsActiveSelf()) << "the buttons move the story on";
    EXPECT_TRUE(views.saved.empty()) << "neither the choice nor its prompt is saved";

    // The wardrobe and the scene's tap zone do nothing while the choice waits.
    Events_Manager::OnRunLocalWardrobe();
    Settle();
    EXPECT_EQ(reader->CurrentLine(), 3);

    Events_Manager::OnSetNewScriptLineNumber(8 - 1);
    Events_Manager::OnNewAction(true);
    Settle();
    EXPECT_EQ(views.requests.back(), "SetMessage 0|Восемь");
    EXPECT_THAT(views.saved, ElementsAre(8));
}

TEST_F(Interpreter, AnActionWhileALineRunsIsNotTaken) {
    Play("0;;Pier;;;;;;Один\n0;;Pier;;;;;;Два\n0;;Pier;;;;;;Три\nend;;;;;;;;\n");
    Events_Manager::OnNewAction(true);
    RunFrames();
    Events_Manager::OnNewAction(true);
    Settle();
    EXPECT_EQ(reader->CurrentLine(), 2);
    EXPECT_EQ(views.requests.back(), "SetMessage 0|Два");
}

TEST_F(Interpreter, AnAddBeforeAChoiceMakesTheChoiceSaveItsOwnLineSoThatAResumeDoesNotAddAgain) {
    const std::string script = "0;;Pier;;;;;;Туман\nadd;stat;courage;1\nchoice_1;text;1;\n" + kLine +
                               "\n6;;;;;;;;Дальше\n0;;Cafe;;;;;;Кафе\nend;;;;;;;;\n";
    Play(script);
    Tap();
    EXPECT_THAT(views.saved, ElementsAre(3));
    EXPECT_EQ(Data_Main::CurrentHistory().StatsData[0].Count, 1);

    // Played again from what was saved: the choice, not the line before the add.
    engine::Stage::Get().Find("ScriptReader")->Destroy();
    // Lets the destroyed reader leave the stage, so that two readers do not hear the same events.
    RunFrames();
    ClearRequests();
    Play(script, Data_Main::CurrentHistory().CurrentScenarioLine);
    EXPECT_EQ(Data_Main::CurrentHistory().StatsData[0].Count, 1);
    EXPECT_EQ(views.requests.back(), "SetMessage 1|Привет");
}

TEST_F(Interpreter, AGalleryResumedFirstRestoresTheSceneOfThePlainLineAboveItsOptionRows) {
    Play(
        "0;;Pier;r;2;;;;Туман\n"
        "choice_2;text;1;\n" +
            kLine +
            "\n"
            "5;;;;;;;;Дальше\n"
            "choice_3;image_1,2;;\n"
            "end;;;;;;;;\n",
        5);
    EXPECT_THAT(views.requests, ElementsAre("SetBackground Pier|l|", "Audio 1 Music", "DestroyMessage",
                                            "DestroyCharacter -1", "Swipe choice_3", "SwipeVisible"));
    EXPECT_TRUE(views.saved.empty()) << "the line is the one saved";
}

TEST_F(Interpreter, AGalleryWithNoPlainLineAboveItGoesOnWithoutARestore) {
    Play("choice_3;image_1,2;;\nend;;;;;;;;\n");
    EXPECT_THAT(views.requests, ElementsAre("DestroyMessage", "DestroyCharacter -1", "Swipe choice_3", "SwipeVisible"));
}

TEST_F(Interpreter, BadLinesAreSkippedAndTheStoryGoesOn) {
    Play(
        "0;;Pier;;;;;;Туман\n"
        "1;x;Pier;;;;;;Эмоция без числа\n"
        "7;1;Pier;;;;;;Нет такого персонажа\n"
        "0;;Pier\n"
        "add;stat;luck;1\n"
        "set;Player;hat;2\n"
        "0;;Cafe;;;;;;Дошли\n"
        "end;;;;;;;;\n");
    Tap();
    EXPECT_EQ(views.requests.back(), "SetMessage 0|Дошли");
    EXPECT_THAT(views.saved, ElementsAre(7));
}

struct Stopping {
    const char* what;
    std::string script;
};

class StoppingLines : public Interpreter, public testing::WithParamInterface<Stopping> {};

TEST_P(StoppingLines, StopTheStoryAndKeepTheSavedPosition) {
    Play("0;;Pier;;;;;;Туман\n" + GetParam().script);
    Tap();
    EXPECT_TRUE(reader->IsStopped());
    EXPECT_FALSE(touch->IsActiveSelf());
    EXPECT_TRUE(views.saved.empty());
    EXPECT_EQ(Data_Main::CurrentHistory().CurrentScenarioLine, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Interpreter, StoppingLines,
    testing::Values(Stopping{"a jump outside the script", "go;40;\n"},
                    Stopping{"a ring of commands", "add;friend;Ilya;1\ngo;2;\n"},
                    Stopping{"the end of the file without an end line", ""},
                    Stopping{"a choice without options", "choice_1;text;0;\n"},
                    Stopping{"a choice none of whose options holds, after an add",
                             "add;stat;courage;1\nchoice_1;text;1;\n" + kLine + "\n5;;stat_courage > 9;;;;;;Нет\n"},
                    Stopping{"a prompt that shows nothing", "choice_1;text;1;\n0;;Pier;;;;;;\n5;;;;;;;;Да\n"},
                    Stopping{"options past the end", "choice_1;text;3;\n" + kLine + "\n5;;;;;;;;Да"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(Interpreter, AJumpIntoTheOptionsOfAChoiceDoesNotShowThemAsLines) {
    Play("0;;Pier;;;;;;Туман\ngo;5;\nchoice_1;text;1;\n" + kLine +
         "\n6;;;;;;;;Дальше\n0;;Cafe;;;;;;Кафе\nend;;;;;;;;\n");
    Tap();
    EXPECT_EQ(views.requests.back(), "SetMessage 0|Кафе");
    EXPECT_THAT(views.saved, ElementsAre(6));
}

TEST_F(Interpreter, AnOpenPhoneIsHiddenBeforeAQuestionAndStaysOpenForAChoicesButtons) {
    Play("1,sms_2;1;Pier;;;;;;Ты где?\nget;Ilya;name;;;;;;Как его зовут?\n0;;Pier;;;;;;Туман\nend;;;;;;;;\n");
    EXPECT_EQ(views.requests.back(), "Sms 1,sms_2 1");
    EXPECT_FALSE(touch->IsActiveSelf()) << "the phone takes the taps";
    ClearRequests();
    // The Sms request gets no answer and the tap zone is off, so the test raises the action itself
    // instead of calling Tap.
    Events_Manager::OnNewAction(true);
    Settle();
    EXPECT_THAT(views.requests, ElementsAre("HidePhone", "DestroyMessage", "DestroyCharacter 0", "SetChoiceMessage",
                                            "Button get_Ilya|Готово|name|-1", "Question 1"));

    Data_Main::CurrentHistory().CurrentScenarioLine = 1;
    engine::Stage::Get().Find("ScriptReader")->Destroy();
    RunFrames();
    ClearRequests();
    Play("1,sms_2;1;Pier;;;;;;Ты где?\nchoice_1;text;1;\n" + kLine + "\n5;;;;;;;;Дальше\n0;;Pier;;;;;;Туман\n");
    Events_Manager::OnNewAction(true);
    Settle();
    EXPECT_EQ(std::count(views.requests.begin(), views.requests.end(), "HidePhone"), 1)
        << "the prompt, a character's line, closes the phone, as any such line does";
}

TEST_F(Interpreter, AChoiceAskedByPhoneShowsItsButtonsAboveThePhoneAndTakesThemAwayAfterThePick) {
    Play(
        "0;;Pier;;;;;;Туман\nchoice_1;text;1;\n2,sms_1;1;Pier;;;;;;Придёшь?\n6;;;;;;;;Да\n0;;Pier;;;;;;Туман\n"
        "0;;Cafe;;;;;;Кафе\nend;;;;;;;;\n");
    Tap();
    EXPECT_EQ(views.requests.back(), "ButtonsVisible");
    ClearRequests();
    Events_Manager::OnSetNewScriptLineNumber(6 - 1);
    Events_Manager::OnNewAction(true);
    Settle();
    EXPECT_EQ(views.requests.front(), "ButtonsHide");
    EXPECT_EQ(views.requests.back(), "SetMessage 0|Кафе");
}

TEST_F(Interpreter, TheEndLineAlwaysSavesAndHandsOverToTheEndScreen) {
    Play("end;;;;;;;;\n");
    EXPECT_THAT(views.saved, ElementsAre(1));
    EXPECT_THAT(views.requests, ElementsAre("DestroyMessage", "DestroyCharacter 0", "Audio 1100 Music",
                                            "Audio -1 Sounds", "SetBackground EndScreen"));
    // Views leaves the EndScreen request unanswered, so the test itself reports the window as
    // visible, which turns endScreen on.
    Events_Manager::OnEndWindowVisible();
    EXPECT_TRUE(endScreen->IsActiveSelf());
}

TEST_F(Interpreter, ASavePointPutsTheLookBack) {
    // save_2 keeps item 3, set puts on 5 and load_2 returns to 3. The load restores what is worn
    // but does not take back the item: content[4] stays available.
    data->Characters[0].layer[0].current = 3;
    Play("save_2;Player;dress\nset;Player;dress;5\nload_2;Player;dress\n0;;Pier;;;;;;Туман\nend;;;;;;;;\n");
    EXPECT_EQ(data->Characters[0].layer[0].current, 3);
    EXPECT_TRUE((*data->Characters[0].layer[0].content)[4].available);
    EXPECT_THAT(views.events, ElementsAre("SaveLayers 2 0 dress", "SaveLayers 0 0 dress", "SaveCurrentLayer 0 dress"));
}

TEST_F(Interpreter, AMissingScriptRunsNothing) {
    // BundleDict holds no script here: Play is not called, and TearDown cleared what earlier tests
    // put there.
    reader = &engine::Stage::Get().Create("ScriptReader").Add<ScriptReader>(*testInfo, *touch, *endScreen);
    Settle();
    EXPECT_TRUE(views.requests.empty());
    EXPECT_FALSE(touch->IsActiveSelf());
}

}  // namespace
}  // namespace velmora
