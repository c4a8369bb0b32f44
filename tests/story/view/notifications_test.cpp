/*
 * Toasts are sent as events to a Notifications component and followed through game time. Text and
 * stat toasts share one queue but have separate windows, and each takes about 4.2 seconds: 0.6 to
 * fade in, 3 held and 0.6 to fade out. The tests step time to points on that schedule and read
 * text, alpha and size from the widgets. The pictures come from a made-up bundle in which each
 * window height belongs to one line count.
 */
#include <gmock/gmock.h>

#include "../story_fixture.h"
#include "core/events_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "story/view/notifications.h"

namespace velmora {
namespace {

using story_test::RunFrames;

constexpr float kWindowWidth = 960;
constexpr float kLineHeight = 74;

// Window k is 64 + 74 k pixels high, so that its height tells which one shows.
float WindowHeight(int k) {
    // One line gives 138 and ten lines, the largest window, 804.
    return 64 + kLineHeight * static_cast<float>(k);
}

std::shared_ptr<const media::Bundle> ToastBundle() {
    // The bundle is built on first use and then shared by every test of this program run.
    static const auto bundle = [] {
        story_test::TestBundle pictures("maris_main");
        const std::string root = "Assets/Resources/Maris/Main/Interface/";
        for (int k = 1; k <= 10; ++k)
            pictures.Picture(root + "Notifications" + std::to_string(k) + ".png", 960,
                             static_cast<int>(WindowHeight(k)));
        pictures.Picture(root + "N_SMS.png", 128, 128).Picture(root + "stat.png", 880, 160);
        return pictures.Finish();
    }();
    return bundle;
}

// Builds the widgets a Notifications component needs, with a story of two stats and the bundle of
// pictures, anew for each test.
class Toasts : public story_test::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // Ink, stats and pictures are in place before the component is added, because it takes its
        // colour and stat picture without waiting for a toast.
        Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
        story.FontColor = {0.1f, 0.2f, 0.3f, 1};
        // Stat notifications number these from one, so 1 is courage, 2 is charm and 9 names
        // nothing.
        story.StatsData = {{3, 0, "Смелость", "courage"}, {0, 0, "Обаяние", "charm"}};
        LoadResources::BundleResources = {ToastBundle()};

        engine::Object& root = engine::Stage::Get().Create("Notifications");
        root.Transform().Stretch();
        window = &Picture(root, "NotificationWindow", {kWindowWidth, 100});
        icon = &Picture(window->Owner(), "TypeImage", {100, 100});
        text = &Text(window->Owner(), "NotificationText");
        buffer = &Text(window->Owner(), "BufferText");
        // The buffer only measures how many lines a text takes, so it stays inactive and is never
        // seen.
        buffer->Owner().SetActive(false);
        statWindow = &Picture(root, "StatWindow", {880, 160});
        statIcon = &Picture(statWindow->Owner(), "StatImage", {110, 110});
        statText = &Text(statWindow->Owner(), "StatText");
        toasts =
            &root.Add<Notifications>(Notifications::Parts{text, buffer, window, icon, statText, statWindow, statIcon});
        RunFrames();
    }

    static ui::Image& Picture(engine::Object& parent, std::string name, engine::Vec2 size) {
        engine::Object& object = parent.AddChild(std::move(name));
        object.Transform().Place({0.5f, 1}, {0, 0}, size, {0.5f, 1});
        auto& image = object.Add<ui::Image>();
        image.SetHitTarget(false);
        return image;
    }
    ui::Label& Text(engine::Object& parent, std::string name) {
        engine::Object& object = parent.AddChild(std::move(name));
        object.Transform().Place({0.5f, 0.5f}, {0, 0}, {kWindowWidth, 60});
        auto& label = object.Add<ui::Label>();
        typesetting::Style style;
        style.size = 40;
        label.SetTextStyle(style);
        return label;
    }
    // Runs game time on in frames of a sixtieth.
    static void Seconds(float seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    // These pointers own nothing; the widgets live in the object tree that SetUp builds.
    Notifications* toasts = nullptr;
    ui::Image* window = nullptr;
    ui::Image* icon = nullptr;
    ui::Label* text = nullptr;
    ui::Label* buffer = nullptr;
    ui::Image* statWindow = nullptr;
    ui::Image* statIcon = nullptr;
    ui::Label* statText = nullptr;
};

TEST_F(Toasts, StartTransparentInTheStorysInkWithTheStatWindowInPlace) {
    EXPECT_EQ(text->TextColor(), (engine::Color{0.1f, 0.2f, 0.3f, 0}));
    EXPECT_EQ(statText->TextColor(), (engine::Color{0.1f, 0.2f, 0.3f, 0}));
    EXPECT_EQ(statWindow->CurrentSprite().height, 160) << "found by its name in any case";
    for (ui::Image* image : {window, icon, statWindow, statIcon}) EXPECT_EQ(image->Alpha(), 0);
}

TEST_F(Toasts, ToastsSentTogetherShowOneAfterAnotherEachInHeldAndOut) {
    Events_Manager::OnSetNotification("", "Первый");
    Events_Manager::OnSetNotification("", "Второй");
    Events_Manager::OnSetStatNotification(1, 2);
    // The first toast is taken up at once, so two of the three are left waiting.
    EXPECT_EQ(toasts->QueuedCount(), 2u);

    // The checks fall at 0.65 s, just after the fade in; 3.55 s, near the end of the hold; and
    // 4.25 s, just into the second toast.
    Seconds(0.65f);
    EXPECT_EQ(text->Text(), "Первый");
    EXPECT_FLOAT_EQ(window->Alpha(), 1);
    EXPECT_FLOAT_EQ(text->Alpha(), 1);
    EXPECT_EQ(icon->Alpha(), 0) << "a toast without a kind has no icon";
    Seconds(2.9f);
    EXPECT_FLOAT_EQ(window->Alpha(), 1) << "held for three seconds";
    Seconds(0.7f);
    EXPECT_EQ(text->Text(), "Второй");
    EXPECT_LT(window->Alpha(), 0.5f) << "the second fades in from nothing";
    // This reaches 8.5 s: the second toast has ended at about 8.4 s and the stat toast has begun
    // to fade in.
    Seconds(0.65f + 3 + 0.6f);
    EXPECT_EQ(window->Alpha(), 0);
    EXPECT_EQ(statText->Text(), "+ 2 Смелость");
    EXPECT_GT(statWindow->Alpha(), 0);
    Seconds(4.3f);
    EXPECT_EQ(statWindow->Alpha(), 0);
    EXPECT_FALSE(toasts->IsNotificationVisible());
}

TEST_F(Toasts, ATextToastOfTheKindStatStaysATextToastInTheQueue) {
    Events_Manager::OnSetNotification("", "Первый");
    // The text "1_5" could be read as a stat and its change, so this would fail if waiting toasts
    // were told apart by kind and text alone.
    Events_Manager::OnSetNotification("stat", "1_5");
    Seconds(4.3f);
    Seconds(0.7f);
    EXPECT_EQ(text->Text(), "1_5");
    EXPECT_FLOAT_EQ(window->Alpha(), 1);
    EXPECT_EQ(statWindow->Alpha(), 0);
    EXPECT_EQ(statText->Text(), "");
}

TEST_F(Toasts, TheSmsIconFadesInAndOutWithItsOwnToastWhateverWaitsBehindIt) {
    // The trailing space and the capitals of the kind do not keep the icon from being found.
    Events_Manager::OnSetNotification("SMS ", "Новое сообщение");
    Events_Manager::OnSetNotification("", "Следом");
    Seconds(0.65f);
    EXPECT_EQ(icon->CurrentSprite().width, 128);
    EXPECT_FLOAT_EQ(icon->Alpha(), 1);
    // At 4.3 s the icon has to be gone with its own toast, though another toast has followed.
    Seconds(3.65f);
    EXPECT_EQ(icon->Alpha(), 0);
    Seconds(1);
    EXPECT_EQ(text->Text(), "Следом");
    EXPECT_EQ(icon->Alpha(), 0);
}

TEST_F(Toasts, TheWindowPictureFollowsTheLineCountAndALongTextShrinksIntoTheTenth) {
    buffer->SetTextStyle([] {
        typesetting::Style style;
        style.size = 40;
        return style;
    }());
    Events_Manager::OnSetNotification("", "Одна строка");
    // The window is sized as the toast starts, so a tenth of a second is enough and the fade need
    // not finish.
    Seconds(0.1f);
    const int lines = buffer->LineCount();
    EXPECT_EQ(lines, 1);
    EXPECT_FLOAT_EQ(window->Transform().Size().y, WindowHeight(1));
    EXPECT_FALSE(text->TextStyle().autoSize);

    // The first toast must run out, or the long one would only wait in the queue and the buffer
    // would still hold the short text.
    Seconds(4.3f);
    std::string longText;
    for (int i = 0; i < 400; ++i) longText += "слово ";
    Events_Manager::OnSetNotification("", longText);
    Seconds(0.1f);
    // The 2400 characters need more than ten lines, yet the window stops at the tenth picture and
    // auto size makes up the difference.
    EXPECT_GT(buffer->LineCount(), 10);
    EXPECT_FLOAT_EQ(window->Transform().Size().y, WindowHeight(10));
    EXPECT_TRUE(text->TextStyle().autoSize) << "the text shrinks to fit the largest window";
}

TEST_F(Toasts, AStatToastReadsTheChangeAndTheStatName) {
    Events_Manager::OnSetStatNotification(2, -1);
    EXPECT_EQ(statText->Text(), "-1 Обаяние");
    Seconds(4.3f);
    // An unknown stat must not occupy the queue either: the next notification shows its text at
    // once.
    Events_Manager::OnSetStatNotification(9, 1);
    EXPECT_FALSE(toasts->IsNotificationVisible()) << "a stat the story lacks shows nothing";
    Events_Manager::OnSetStatNotification(1, 0);
    // No change is written without a sign, whereas a gain reads "+ 2" and a loss "-1".
    EXPECT_EQ(statText->Text(), "0 Смелость");
}

}  // namespace
}  // namespace velmora
