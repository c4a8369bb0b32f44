/*
 * Drives the story's swipe window on a real stage: requests go in as Events_Manager events, and
 * presses as pointer input at a button's centre. The fixture builds the scene and keeps the
 * window's answers in one ordered list, so a test checks both what was announced and in what
 * order. A test calls Open with a script line, taps, checks what came within the same call, and
 * calls WaitClosed before it expects the event that carries the story on. The cast and the static
 * run data are shaped before Open, because the offered lists are made when the line is read.
 */
#include <gmock/gmock.h>

#include "../story_fixture.h"
#include "core/events_manager.h"
#include "economy/currency_window.h"
#include "platform/engine/input.h"
#include "platform/engine/texture.h"
#include "platform/engine/window.h"
#include "platform/system/log.h"
#include "platform/text/strings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/sprite.h"
#include "story/engine/data_seria.h"
#include "story/view/character_main.h"
#include "story/view/swipe_choice_main.h"

namespace velmora {
namespace {

using story_test::RunFrames;
using story_test::RunUntil;
using testing::ElementsAre;
using testing::IsEmpty;

// Gives a nested brace list a definite vector type before it goes into an item table. Such a table
// is optional, and a layer without one, like Ilya's hair, has no captions and no prices.
std::vector<episode::Content> Items(std::vector<episode::Content> items) {
    return items;
}

// The fixed size gives the button a real rectangle on screen, which matters because Tap and Takes
// aim at its centre.
ui::Button& AddButton(engine::Object& parent, std::string name, engine::Vec2 position) {
    engine::Object& object = parent.AddChild(std::move(name));
    object.Transform().Place({0.5f, 0.5f}, position, {120, 100});
    object.Add<ui::Image>();
    return object.Add<ui::Button>();
}

ui::Label& AddText(engine::Object& parent, std::string name) {
    engine::Object& object = parent.AddChild(std::move(name));
    object.Transform().Stretch();
    auto& label = object.Add<ui::Label>();
    // The label stretches over its whole parent, so as a hit target it would lie over what the
    // tests tap. The caption, for one, covers the full swipe row with both arrows in it.
    label.SetHitTarget(false);
    return label;
}

// The swipe window as the scene lays it out, the real portrait view with a stand-in composer, a cast with a gallery
// and a wardrobe, and the story's interface pictures in a main bundle. The bus's answers are kept in `events`.
class SwipeWindow : public story_test::StoryTest {
protected:
    // One offscreen window serves the whole suite. 270 × 480 is a quarter of the 1080 × 1920
    // layout in which the sizes below are expected.
    static void SetUpTestSuite() {
        ASSERT_TRUE(engine::window::Open({.offscreen = true, .width = 270, .height = 480}));
    }
    static void TearDownTestSuite() { engine::window::Close(); }

    void SetUp() override {
        StoryTest::SetUp();
        // Data_Main's fields are static and outlive a test, so the ones the tests depend on get a
        // known start here. The expected balances count from these 50 feathers: 50 - 30 = 20 after
        // the picture, 50 - 15 = 35 after the hair.
        Data_Main::IsWardrobeRun = false;
        Data_Main::Feather_Count = 50;
        Data_Main::CurrentHistory().CurrencyTextPosition = {0, -72, 0};
        story_test::TestBundle bundle("maris_main");
        for (const char* name : {"ButtonLeft", "ButtonRight", "ButtonDown", "ButtonUp", "CurrencyWindowW",
                                 "ButtonChoice1", "ButtonBuyChoice1", "SwipeTab"})
            bundle.Picture(std::string("Assets/Maris/Main/Interface/") + name + ".png", 10, 10);
        // The proportions decide the window's height: the panel is 1080 - 100 = 980 wide, so a 98
        // × 64 picture makes it 980 * 64 / 98 = 640 high.
        bundle.Picture("Assets/Maris/Main/Interface/SwipeWindow.png", 98, 64);
        // In place before Build creates the window, whose height the first test reads before any
        // line has been opened.
        LoadResources::BundleResources = {bundle.Finish()};

        engine::Stage& stage = engine::Stage::Get();
        data = &stage.Create("Data_Seria").Add<Data_Seria>();
        // The order counts: index 0 is the player and index 1 is Ilya in the saved events, while
        // Open's speaker counts from 1, so Ilya is "2" there.
        data->Characters = Cast();

        engine::Object& canvas = stage.Create("Canvas");
        canvas.Transform().Stretch();
        ui::RawImage& left = canvas.AddChild("Left").Add<ui::RawImage>();
        ui::RawImage& right = canvas.AddChild("Right").Add<ui::RawImage>();
        canvas.AddChild("Characters").Add<Character_Main>(left, right);
        Build(canvas);

        Listen(Events_Manager::CreateCharacterImage,
               [](int) { Events_Manager::OnSetTextureToCharacter(engine::RenderTexture::Create(4, 4)); });
        // Counted apart from `events`, so that the recorded lists hold just what the window does
        // with the story and the player's data.
        Listen(Events_Manager::OperationComplete, [this] { ++acks; });
        Listen(Events_Manager::SwipePositionWardrobeUpdate, [this](std::string_view layer, std::string_view number) {
            Note("wear " + std::string(layer) + " " + std::string(number));
        });
        Listen(Events_Manager::FeatherUpdate,
               [this] { Note("feathers " + std::to_string(static_cast<int>(Data_Main::Feather_Count))); });
        Listen(Events_Manager::SaveImage,
               [this](int n, int status) { Note("image " + std::to_string(n) + " " + std::to_string(status)); });
        Listen(Events_Manager::SaveCharacterLayers, [this](int point, int character, std::string_view layer) {
            Note("layers " + std::to_string(point) + " " + std::to_string(character) + " " + std::string(layer));
        });
        Listen(Events_Manager::NewAction, [this](bool next) { Note(next ? "next line" : "same line"); });
        Listen(Events_Manager::ExitGameToMainMenu, [this] { Note("exit"); });
        Listen(Events_Manager::SearchSpriteInBundle, [](std::string_view name) -> std::shared_ptr<const ui::Sprite> {
            // Pictures 1 and 2 are drawn; picture 3 is a photograph.
            const auto sprite = std::make_shared<ui::Sprite>();
            // The sizes tell the two ways of fitting apart: the square pictures 1 and 2 are still
            // expected at 1080 × 1920, while the 200 × 100 photograph keeps its shape and grows to
            // 3840 × 1920.
            sprite->width = name == "/Images/3.jpg" ? 200 : 100;
            sprite->height = 100;
            // Picture 3 is known under its .jpg name alone, so a search for a drawn version of it
            // comes back null and the window has to go on to the photograph.
            const bool known = name == "/Images/1.png" || name == "/Images/2.png" || name == "/Images/3.jpg";
            return known ? sprite : nullptr;
        });
        log::Redirect([this](log::Level, std::string_view line) { logged.emplace_back(line); });
        RunFrames();
    }
    // The log redirection and the handlers hold `this`, so they go before the base teardown runs
    // and nothing raised during it can write into this fixture. The static flag is reset too, for
    // tests that don't use this fixture.
    void TearDown() override {
        log::Redirect({});
        subscriptions.clear();
        Data_Main::IsWardrobeRun = false;
        StoryTest::TearDown();
    }

    static std::vector<episode::Character> Cast() {
        episode::Character player;
        player.id = "Player";
        player.typesNames = {"1;Светлая", "2;Смуглая"};
        // Three prices in one gallery: the first picture is free, the second costs 30, and the
        // third is listed at 20 but marked as bought earlier, so it is offered at 0.
        player.images = Items({{"Маяк"}, {"Пирс", "", 30}, {"Шторм", "", 20, false, true}});
        // Each layer stands for a case. Makeup's one item is not available, so its tab stays
        // hidden. The second hair costs 15 and is not available yet, so a choice can sell it but
        // the wardrobe leaves it out. Accessory may be left off, which adds the entry "0", and
        // nothing is worn on it at the start.
        player.layer = {
            {"makeup", 1, false, false, true, Items({{"Тени", "", 5}})},
            {"hair", 1, false, false, true, Items({{"Волны", "", 0, true}, {"Хвост", "", 15}, {"Коса", "", 0, true}})},
            {"dress", 1, false, false, true, Items({{"Платье", "", 0, true}, {"Пальто", "", 0, true}})},
            {"accessory", 0, true, false, true, Items({{"Серьги", "", 0, true}})},
        };
        episode::Character ilya;
        ilya.id = "Ilya";
        // Just a layer name and the number worn, with no item table: that is what makes another
        // character's looks free and without captions.
        ilya.layer = {{"hair", 1}};
        return {player, ilya};
    }

    void Build(engine::Object& canvas) {
        engine::Object& root = canvas.AddChild("SwipeChoice");
        root.Transform().Stretch();
        engine::Object& fullScreen = root.AddChild("fullScreenImage");
        parts.fullScreenImage = &fullScreen.Add<ui::Image>();
        parts.standartImage = &root.AddChild("standartImage").Add<ui::Image>();
        panel = &root.AddChild("SwipeWindow");
        // Stretched over the width with its pivot on the bottom edge. At y = -960 the panel stands
        // on the bottom of the 1920 high screen; parked at -960 - 640 = -1600, its top edge just
        // touches it from below.
        panel->Transform().SetAnchors({0, 0.5f}, {1, 0.5f});
        panel->Transform().SetPivot({0.5f, 0});
        panel->Transform().SetSizeDelta({-100, 0});
        panel->Add<ui::Image>();
        panel->Add<ui::CanvasGroup>();
        engine::Object& tabs = panel->AddChild("panelTypesSelect");
        tabs.Transform().SetAnchors({0, 1}, {1, 1});
        tabs.Transform().SetPivot({0.5f, 1});
        // The order gives the indices tabs[0] to tabs[3] in the wardrobe tests and matches the
        // player's layers in Cast.
        for (const char* layer : {"makeup", "hair", "dress", "accessory"})
            AddButton(tabs, std::string("tab_") + layer, {});
        parts.panelTypesSelect = &tabs;
        engine::Object& row = panel->AddChild("SwipeRow");
        row.Transform().Place({0.5f, 0.5f}, {0, 0}, {900, 150});
        parts.buttonLeftObjectSwipe = &AddButton(row, "buttonLeftObjectSwipe", {-380, 0});
        parts.buttonRightObjectSwipe = &AddButton(row, "buttonRightObjectSwipe", {380, 0});
        parts.textObjectSwipe = &AddText(row, "textObjectSwipe");
        // The free and the paid button share one place, so a tap there reaches whichever is
        // active. That is why the tests check with Shown which of the two is up.
        parts.buttonChoice = &AddButton(*panel, "buttonChoice", {0, -200});
        parts.textButtonChoice = &AddText(parts.buttonChoice->Owner(), "textButtonChoice");
        parts.buttonChoiceBuy = &AddButton(*panel, "buttonChoiceBuy", {0, -200});
        parts.textButtonChoiceBuy = &AddText(parts.buttonChoiceBuy->Owner(), "textButtonChoiceBuy");
        parts.textPrice = &AddText(parts.buttonChoiceBuy->Owner(), "textPrice");
        engine::Object& balance = panel->AddChild("currencyWindow");
        balance.Transform().Place({0, 1}, {150, 110}, {240, 240});
        parts.currencyWindow = &balance.Add<ui::Image>();
        parts.textCurrencyWindow = &AddText(balance, "textCurrencyWindow");
        parts.textCurrencyWindow->Owner().Add<CurrencyWindow>(*parts.textCurrencyWindow);
        parts.buttonDown = &AddButton(*panel, "buttonDown", {400, 300});
        // A child of the root and not of the panel, so it doesn't slide away with the panel and
        // can still be tapped once the window is collapsed.
        parts.buttonUp = &AddButton(root, "buttonUp", {400, -850});
        parts.screen = &canvas;
        // Added last, when the pointers in `parts` have been filled in.
        window = &panel->Add<SwipeChoice_Main>(parts);
    }

    template <class Event, class Handler>
    void Listen(Event& event, Handler handler) {
        // The subscription is kept until TearDown clears the list; a handler whose subscription
        // was dropped here would record nothing.
        subscriptions.push_back(event.Subscribe(std::move(handler)));
    }
    // One list for the different events, so that their order can be checked as well, such as the
    // charge before the save.
    void Note(std::string event) { events.push_back(std::move(event)); }

    // Runs the interpreter's last requests for a line and waits until the window has slid in; `speaker` is the
    // character who stands for the preview.
    void Open(std::string_view row, std::string_view speaker = "1") {
        // A test may open several lines, so the former preview is sent away and given some frames
        // before the new one is set. A failing ASSERT in this helper ends the helper alone; the
        // test itself runs on.
        Events_Manager::OnDestroyCharacter(-1);
        RunFrames(15);
        Events_Manager::OnSetCharacter(std::string(speaker) + ",swipe", "1");
        const std::vector<std::string> fields = text::Split(row, ';');
        // Compared with the count from before, since `acks` keeps growing over a test. Exactly one
        // answer must come within the call, with no frame run in between.
        const int before = acks;
        Events_Manager::OnSetSwipeChoiceParameters(fields);
        ASSERT_EQ(acks, before + 1) << "the configuration is answered at once";
        Events_Manager::OnSwipeChoiceVisible(true);
        ASSERT_TRUE(RunUntil([&] { return window->IsOpen(); }, 2));
        RunFrames(10);
    }
    // Waits until the window has gone, which carries the story on.
    void WaitClosed() {
        // The extra frames after parking let the closing event arrive: before this call a test
        // sees just the save, and after it "next line", "same line" or "exit" as well.
        ASSERT_TRUE(RunUntil([&] { return window->IsParked(); }, 2));
        RunFrames();
    }

    // Goes through pointer input and doesn't call the button, so a button that is hidden, covered
    // or switched off gets nothing. Some tests rely on that and tap where nothing may happen.
    static void Tap(const ui::Button& button) {
        const engine::Vec2 at = button.Owner().Transform().WorldRect().Center();
        engine::input::PointerDown(at);
        engine::input::PointerUp(at);
    }
    static bool Shown(const ui::Button* button) { return button->Owner().IsActive(); }
    // Asks about the point and not about the button. Unlike Shown it also tells whether a tap
    // would be accepted: a paid button without enough feathers is shown but doesn't take one.
    static bool Takes(const ui::Button* button) {
        return engine::input::WouldTap(button->Owner().Transform().WorldRect().Center());
    }
    const std::string& Caption() const { return parts.textObjectSwipe->Text(); }
    // A reference into the live cast: what a test changes here before Open shapes the lists, and
    // what the window writes can be read back.
    episode::Character& Player() { return data->Characters[0]; }

    SwipeChoice_Main::Parts parts{};
    engine::Object* panel = nullptr;
    SwipeChoice_Main* window = nullptr;
    Data_Seria* data = nullptr;
    int acks = 0;
    std::vector<std::string> events;
    std::vector<std::string> logged;
    std::vector<Subscription> subscriptions;
};

// With a height of 640 the window is parked at -1600 and opens to -960. The last check reads the
// text position that SetUp put into the current history.
TEST_F(SwipeWindow, TheWindowIsSizedByItsPictureAndParkedBelowTheScreen) {
    EXPECT_FLOAT_EQ(window->MainWindowHeight(), 980.0f * 64 / 98);
    EXPECT_FLOAT_EQ(panel->Transform().AnchoredPosition().y, -960 - window->MainWindowHeight());
    EXPECT_FALSE(Shown(parts.buttonUp));
    Open("choice_1;image_1,2;;");
    EXPECT_FLOAT_EQ(panel->Transform().AnchoredPosition().y, -960);
    EXPECT_EQ(parts.textCurrencyWindow->Text(), "50");
    EXPECT_FLOAT_EQ(parts.textCurrencyWindow->Transform().AnchoredPosition().y, -72);
}

TEST_F(SwipeWindow, AGalleryOpensOnItsFirstPictureAndTheArrowsStopAtItsEnds) {
    Open("choice_1;image_1,2,3;;fullscreen");
    EXPECT_FALSE(Shown(parts.buttonLeftObjectSwipe));
    EXPECT_TRUE(Shown(parts.buttonRightObjectSwipe));
    EXPECT_EQ(Caption(), "Маяк");
    EXPECT_TRUE(Shown(parts.buttonChoice));
    EXPECT_FALSE(Shown(parts.buttonChoiceBuy));
    // The balance is up although the first picture is free, because the list as a whole holds one
    // to be paid for.
    EXPECT_TRUE(parts.currencyWindow->Owner().IsActive());
    EXPECT_EQ(parts.fullScreenImage->Transform().Size(), engine::Vec2(1080, 1920));

    Tap(*parts.buttonRightObjectSwipe);
    EXPECT_EQ(Caption(), "Пирс");
    EXPECT_TRUE(Shown(parts.buttonChoiceBuy));
    EXPECT_EQ(parts.textPrice->Text(), "30");
    Tap(*parts.buttonRightObjectSwipe);
    EXPECT_TRUE(Shown(parts.buttonLeftObjectSwipe));
    EXPECT_FALSE(Shown(parts.buttonRightObjectSwipe));
    // A photograph without a drawn version fills the height.
    EXPECT_EQ(parts.fullScreenImage->Transform().Size(), engine::Vec2(3840, 1920));
    // Bought in an earlier play: the paid pick asks nothing.
    EXPECT_TRUE(Shown(parts.buttonChoiceBuy));
    EXPECT_EQ(parts.textPrice->Text(), "0");
    Tap(*parts.buttonChoiceBuy);
    // Pictures are reported counting from 0, so picture 3 is saved as 2. No feathers event comes
    // first, since the price was 0.
    EXPECT_THAT(events, ElementsAre("image 2 1"));
    WaitClosed();
    EXPECT_THAT(events, ElementsAre("image 2 1", "next line"));
    EXPECT_EQ(Data_Main::Feather_Count, 50);
}

TEST_F(SwipeWindow, APurchaseIsChargedOnceAndSavedInTheSameCallAndStaysBought) {
    // Hidden by hand, to show that Open itself brings the balance back for a list with a paid
    // item.
    parts.currencyWindow->Owner().SetActive(false);
    Open("choice_1;image_1,2;;");
    EXPECT_TRUE(parts.currencyWindow->Owner().IsActive());
    Tap(*parts.buttonRightObjectSwipe);
    Tap(*parts.buttonChoiceBuy);
    // No frame has run since the tap, so charge and save are both done within it: 50 - 30 leaves
    // 20.
    EXPECT_THAT(events, ElementsAre("feathers 20", "image 1 1"));
    // The second tap of a double tap, and anything else, is not taken while the window goes.
    Tap(*parts.buttonChoiceBuy);
    Tap(*parts.buttonLeftObjectSwipe);
    EXPECT_FALSE(Takes(parts.buttonLeftObjectSwipe));
    WaitClosed();
    EXPECT_THAT(events, ElementsAre("feathers 20", "image 1 1", "next line"));
    EXPECT_EQ(parts.textCurrencyWindow->Text(), "20");
    EXPECT_TRUE(Player().images->at(1).available);

    events.clear();
    Open("choice_2;image_1,2;;");
    Tap(*parts.buttonRightObjectSwipe);
    // The earlier purchase marked the item in the cast, so the second line offers it at 0 and the
    // save below comes without a charge.
    EXPECT_EQ(parts.textPrice->Text(), "0");
    Tap(*parts.buttonChoiceBuy);
    EXPECT_THAT(events, ElementsAre("image 1 1"));
}

// With 10 feathers against a price of 30 the button stays visible but takes no tap.
TEST_F(SwipeWindow, APaidPickNeedsTheFeathers) {
    Data_Main::Feather_Count = 10;
    events.clear();
    Open("choice_1;image_1,2;;");
    Tap(*parts.buttonRightObjectSwipe);
    ASSERT_TRUE(Shown(parts.buttonChoiceBuy));
    EXPECT_FALSE(Takes(parts.buttonChoiceBuy));
    Tap(*parts.buttonChoiceBuy);
    // Called directly to get past the blocked button: the window must check the balance itself.
    // The 40 frames give a late save or closing time to show up.
    window->SaveObject(true);
    RunFrames(40);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_TRUE(window->IsOpen());
}

TEST_F(SwipeWindow, AWardrobeChoicePutsEachItemOnAndBuysThePickedOne) {
    Open("choice_1;Player;hair;1,2");
    EXPECT_THAT(events, ElementsAre("wear hair 1"));
    EXPECT_EQ(Caption(), "Волны");
    Tap(*parts.buttonRightObjectSwipe);
    EXPECT_EQ(Caption(), "Хвост");
    // Trying an item on already changes the item worn, before it is paid for. `current` holds the
    // item number, so 2 is the second hair.
    EXPECT_EQ(Player().layer[1].current, 2);
    ASSERT_TRUE(Shown(parts.buttonChoiceBuy));
    EXPECT_EQ(parts.textPrice->Text(), "15");

    events.clear();
    Tap(*parts.buttonChoiceBuy);
    EXPECT_THAT(events, ElementsAre("feathers 35", "layers 0 0 hair"));
    // Called directly, since the tests expect the window to take no taps while it closes; the pick
    // must hold even when the request comes from code.
    window->ChangeSwipeObjectPosition(-1);
    EXPECT_EQ(Player().layer[1].current, 2) << "an arrow after the pick puts on nothing";
    WaitClosed();
    EXPECT_THAT(events, ElementsAre("feathers 35", "layers 0 0 hair", "next line"));
    EXPECT_TRUE(Player().layer[1].content->at(1).available);
    // Both marks are set: `available` keeps the item on offer now, and `isBuying` is what a later
    // wardrobe-only visit goes by.
    EXPECT_TRUE(Player().layer[1].content->at(1).isBuying);
}

// Ilya is the second character, so the preview speaker is "2" while the save names character 1.
// The body type is kept in currentType and not in a layer, and its caption is the part of
// "2;Смуглая" after the semicolon.
TEST_F(SwipeWindow, AnotherCharactersLooksAndBodyTypesAreFree) {
    Open("choice_1;Ilya;hair;1,2", "2");
    EXPECT_EQ(Caption(), "");
    EXPECT_FALSE(parts.currencyWindow->Owner().IsActive());
    Tap(*parts.buttonRightObjectSwipe);
    EXPECT_TRUE(Shown(parts.buttonChoice));
    Tap(*parts.buttonChoice);
    WaitClosed();
    EXPECT_THAT(events, ElementsAre("wear hair 1", "wear hair 2", "layers 0 1 hair", "next line"));
    EXPECT_EQ(data->Characters[1].layer[0].current, 2);

    events.clear();
    Open("choice_2;player;Types;1,2");
    EXPECT_FALSE(parts.currencyWindow->Owner().IsActive());
    Tap(*parts.buttonRightObjectSwipe);
    EXPECT_EQ(Caption(), "Смуглая");
    Tap(*parts.buttonChoice);
    WaitClosed();
    EXPECT_EQ(Player().currentType, 2);
    EXPECT_THAT(events, ElementsAre("wear Types 1", "wear Types 2", "layers 0 0 Types", "next line"));
}

TEST_F(SwipeWindow, ARefusedWardrobeChoiceIsSkippedWithoutShowingAnything) {
    // An unknown character, an unknown layer and an empty number list. The events are raised by
    // hand because Open waits for the window to open, which a refused line never does.
    for (const char* row : {"choice_1;Bob;hair;1", "choice_1;Player;wings;1", "choice_1;Player;hair;"}) {
        events.clear();
        const int before = acks;
        Events_Manager::OnSetSwipeChoiceParameters(text::Split(row, ';'));
        // Even a refused line is answered, once and at once, so the interpreter isn't left
        // waiting.
        EXPECT_EQ(acks, before + 1) << row;
        Events_Manager::OnSwipeChoiceVisible(true);
        EXPECT_THAT(events, IsEmpty()) << "the story goes on once the interpreter's request has returned";
        RunFrames(2);
        EXPECT_THAT(events, ElementsAre("next line")) << row;
        EXPECT_TRUE(window->IsParked());
    }
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("no character named \"Bob\"")));
}

TEST_F(SwipeWindow, CollapsingAndReopeningKeepThePlaceAndSaveNothing) {
    Open("choice_1;Player;hair;1,2,3");
    Tap(*parts.buttonRightObjectSwipe);
    // Drops the notes of the two hairs tried on, so the later IsEmpty shows that neither
    // collapsing nor reopening puts anything on again.
    events.clear();
    ASSERT_TRUE(Shown(parts.buttonDown));
    Tap(*parts.buttonDown);
    ASSERT_TRUE(RunUntil([&] { return Takes(parts.buttonUp); }, 2));
    EXPECT_FALSE(Shown(parts.buttonDown));
    Tap(*parts.buttonUp);
    ASSERT_TRUE(RunUntil([&] { return window->IsOpen(); }, 2));
    RunFrames(10);
    EXPECT_FALSE(Shown(parts.buttonUp));
    EXPECT_THAT(events, IsEmpty());
    // A place in the list counting from 0: position 1 is the entry "2", the hair shown before
    // collapsing.
    EXPECT_EQ(window->Lists()[0].position, 1);
    EXPECT_EQ(Caption(), "Хвост");
}

TEST_F(SwipeWindow, TheWardrobeScreenHasATabPerOfferedLayerAndSavesAllLayersOnClosing) {
    Open("wardrobe;");
    const auto& tabs = parts.panelTypesSelect->Children();
    EXPECT_FALSE(tabs[0]->IsActiveSelf()) << "nothing of the makeup is available";
    EXPECT_TRUE(tabs[1]->IsActiveSelf());
    EXPECT_TRUE(tabs[2]->IsActiveSelf());
    EXPECT_TRUE(tabs[3]->IsActiveSelf());
    EXPECT_EQ(parts.textButtonChoice->Text(), "Готово");
    // The tab in use is told by its tint: red is 0 on the chosen tab and goes back to 1 once
    // another tab is tapped.
    EXPECT_EQ(tabs[1]->Get<ui::Image>()->Tint().r, 0);
    EXPECT_THAT(events, ElementsAre("wear hair 1"));

    // Wearing nothing is offered first, and with nothing worn the layer opens on it.
    Tap(*tabs[3]->Get<ui::Button>());
    EXPECT_EQ(Caption(), "Ничего");
    EXPECT_EQ(tabs[1]->Get<ui::Image>()->Tint().r, 1);
    Tap(*tabs[2]->Get<ui::Button>());
    Tap(*parts.buttonRightObjectSwipe);
    EXPECT_EQ(Player().layer[2].current, 2);
    Tap(*parts.buttonChoice);
    WaitClosed();
    // The empty layer name in "layers 0 0 " stands for the whole outfit, not one layer. "same
    // line" means NewAction came with false, unlike after a choice.
    EXPECT_THAT(events, ElementsAre("wear hair 1", "wear accessory 0", "wear dress 1", "wear dress 2", "layers 0 0 ",
                                    "same line"));

    // The list shown last does not carry over to a gallery.
    events.clear();
    Open("choice_1;image_1,2;;");
    EXPECT_EQ(Caption(), "Маяк");
}

TEST_F(SwipeWindow, AWardrobeOnlyVisitOffersEarlierPurchasesSavesNothingAndLeaves) {
    Data_Main::IsWardrobeRun = true;
    Player().layer[1].content->at(1).isBuying = true;
    Open("wardrobe;");
    EXPECT_EQ(parts.textButtonChoice->Text(), "Выйти");
    // Item 2 is listed because it was bought, though it is not available; without that mark the
    // list would be 1 and 3.
    EXPECT_THAT(window->Lists()[0].numbers, ElementsAre("1", "2", "3"));
    Tap(*parts.buttonRightObjectSwipe);
    EXPECT_TRUE(Shown(parts.buttonChoice)) << "whatever a look costs, it is the player's here";
    Tap(*parts.buttonChoice);
    WaitClosed();
    // No "layers" entry and no new action: such a visit ends with the exit alone.
    EXPECT_THAT(events, ElementsAre("wear hair 1", "wear hair 2", "exit"));
}

TEST_F(SwipeWindow, AWardrobeWithNothingToOfferCanStillBeClosed) {
    // With no wardrobe layer left there is no list to show, yet the button must still work, or the
    // player could not get out. Nothing is put on, but the outfit is saved as usual.
    for (episode::Layer& layer : Player().layer) layer.isWardrobeAdd = false;
    Open("wardrobe;");
    EXPECT_FALSE(Shown(parts.buttonLeftObjectSwipe));
    EXPECT_FALSE(Shown(parts.buttonRightObjectSwipe));
    for (const auto& tab : parts.panelTypesSelect->Children()) EXPECT_FALSE(tab->IsActiveSelf());
    Tap(*parts.buttonChoice);
    WaitClosed();
    EXPECT_THAT(events, ElementsAre("layers 0 0 ", "same line"));
}

}  // namespace
}  // namespace velmora
