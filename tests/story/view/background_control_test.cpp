/*
 * Sends background requests through events and measures in game seconds when each one is answered.
 * The fixture builds the objects that share the work: the world sprite under a camera, the tint
 * image, the cover with its screen controller, and the player whose look picks picture variants. A
 * request can load a picture behind the cover, move it sideways, zoom the camera and apply
 * effects, and the tests read the outcome from those objects. Expected durations are sums of
 * fades, pans and zooms, so a changed speed shows up as a wrong time.
 */
#include <gmock/gmock.h>

#include <map>

#include "../story_fixture.h"
#include "core/events_manager.h"
#include "platform/engine/camera.h"
#include "platform/system/log.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_renderer.h"
#include "story/engine/data_seria.h"
#include "story/view/background_control.h"
#include "story/view/black_screen_controller.h"
#include "story/view/blackout_control.h"

namespace velmora {
namespace {

using story_test::RunFrames;
using story_test::RunUntil;
using testing::FloatNear;

// The x of a 2160 × 1920 picture at its left and right edges: 2.8125 units to spare each side.
constexpr float kLeft = 2.8125f;
// To show its right edge the picture moves left, hence the minus sign. It is 11.25 units wide in a
// view of 5.625, and half the difference is 2.8125.
constexpr float kRight = -2.8125f;

// The first field stays null because these tests need the picture's size and not its pixels.
std::shared_ptr<const ui::Sprite> Picture(int width, int height) {
    return std::make_shared<const ui::Sprite>(ui::Sprite{nullptr, width, height, {0, 0, width, height}});
}

// The background on its world sprite under the camera, the two screens, the player, and a stand-in for the asset
// lookup that knows two pictures.
class Backgrounds : public story_test::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        engine::Stage& stage = engine::Stage::Get();
        camera = &stage.CreateInWorld("Camera").Add<engine::Camera>();
        episode::Character player;
        player.currentType = 2;
        player.layer = {{"hair", 3}};
        stage.Create("Data_Seria").Add<Data_Seria>().Characters = {player};

        engine::Object& canvas = stage.Create("Canvas");
        canvas.Transform().Stretch();
        engine::Object& blackout = canvas.AddChild("Blackout");
        tint = &blackout.Add<ui::Image>();
        tint->SetTint(engine::kClear);
        blackout.Add<Blackout_Control>();
        engine::Object& blackScreen = canvas.AddChild("BlackScreen");
        cover = &blackScreen.Add<ui::Image>();
        // The cover starts opaque, as the tests of the first picture expect. Other tests call
        // Open() to get past that state.
        cover->SetTint(engine::kBlack);
        screen = &blackScreen.Add<BlackScreenController>();

        engine::Object& background = stage.CreateInWorld("Background");
        sprite = &background.Add<ui::SpriteRenderer>();
        control = &background.Add<BackgroundControl>();

        pictures["/Backgrounds/Pier.jpg"] = Picture(2160, 1920);
        pictures["/Backgrounds/Room.jpg"] = Picture(2160, 1920);
        pictures["/Backgrounds/Room/Types_2/hair_3.jpg"] = Picture(2160, 1920);
        // Each requested name is recorded before it is answered, so a test can also prove that no
        // lookup took place. An unknown name gives null, which stands for a missing picture.
        subscriptions.push_back(Events_Manager::SearchSpriteInBundle.Subscribe([this](std::string_view name) {
            asked.emplace_back(name);
            const auto found = pictures.find(std::string(name));
            return found == pictures.end() ? nullptr : found->second;
        }));
        subscriptions.push_back(Events_Manager::OperationComplete.Subscribe([this] { ++acks; }));
        subscriptions.push_back(Events_Manager::EndWindowVisible.Subscribe([this] { ++endWindows; }));
        log::Redirect([this](log::Level, std::string_view line) { errors.emplace_back(line); });
    }
    void TearDown() override {
        // The log callback and the subscriptions capture the fixture, so they are dropped before
        // the base class tears down, and nothing that happens there reaches these members.
        log::Redirect({});
        subscriptions.clear();
        StoryTest::TearDown();
    }

    // Runs the request to its answer and returns the game seconds it took.
    double Play(std::string_view name, std::string_view position = "", std::string_view effects = "") {
        const int before = acks;
        const double start = engine::time::Now();
        Events_Manager::OnSetBackground(name, position, effects);
        EXPECT_TRUE(RunUntil([&] { return acks > before; }, 20)) << name;
        // The exact count also catches a request that answers twice. A returned time of 0 means
        // the answer came before any frame had run.
        EXPECT_EQ(acks, before + 1) << name;
        return engine::time::Now() - start;
    }
    // Opens the scene with its first picture.
    void Open(std::string_view position = "") {
        // This uses up the first answer, which is why tests that call it wait for acks == 2 after
        // their next request.
        Play("Pier", position);
        asked.clear();
    }
    float X() const { return control->Transform().AnchoredPosition().x; }

    engine::Camera* camera = nullptr;
    ui::Image* tint = nullptr;
    ui::Image* cover = nullptr;
    BlackScreenController* screen = nullptr;
    ui::SpriteRenderer* sprite = nullptr;
    BackgroundControl* control = nullptr;
    std::map<std::string, std::shared_ptr<const ui::Sprite>> pictures;
    std::vector<std::string> asked;
    std::vector<std::string> errors;
    int acks = 0;
    int endWindows = 0;
    std::vector<Subscription> subscriptions;
};

TEST_F(Backgrounds, TheFirstPictureLoadsUnderTheOpaqueCoverWhichThenClears) {
    EXPECT_EQ(cover->Alpha(), 1);
    const double start = engine::time::Now();
    Events_Manager::OnSetBackground("Pier", "l", "");
    EXPECT_EQ(sprite->CurrentSprite().width, 2160);
    EXPECT_THAT(X(), FloatNear(kLeft, 1e-4f));
    // The picture is 19.2 units tall, so half of it, 9.6, is scaled to the camera's half height of
    // 5.
    EXPECT_FLOAT_EQ(control->Transform().Scale().x, 5 / 9.6f);
    EXPECT_EQ(camera->OrthographicSize(), 5);
    RunFrames(60);
    // The cover clears in two steps: from 1 to 0.8 in the first second, then to 0 in the next.
    EXPECT_NEAR(cover->Alpha(), 0.8f, 0.02f);
    EXPECT_EQ(acks, 0);
    RunUntil([&] { return acks > 0; });
    EXPECT_NEAR(engine::time::Now() - start, 2, 0.05);
    EXPECT_EQ(cover->Alpha(), 0);
}

// The opaque cover would otherwise stay over the whole episode.
TEST_F(Backgrounds, TheFirstPictureClearsTheCoverEvenWithoutATransition) {
    EXPECT_NEAR(Play("Pier", "c", "notransition"), 2, 0.05);
    EXPECT_EQ(cover->Alpha(), 0);
}

TEST_F(Backgrounds, ANewPictureLoadsBehindTheTransitionScreen) {
    Open();
    // The start value lies before any game time, so a picture that was not loaded fails the check
    // below.
    double loadedAt = -1;
    subscriptions.push_back(Events_Manager::LoadBackground.Subscribe([&] { loadedAt = engine::time::Now(); }));
    const double start = engine::time::Now();
    EXPECT_NEAR(Play("Room", "r"), 4, 0.05);  // 2 s in, 1 s to 0.8, 1 s out
    EXPECT_NEAR(loadedAt - start, 2, 0.05);
    EXPECT_THAT(asked, testing::ElementsAre("/Backgrounds/Room.jpg"));
    EXPECT_THAT(X(), FloatNear(kRight, 1e-4f));
    EXPECT_EQ(cover->Alpha(), 0);
    EXPECT_EQ(screen->AnimationSpeed(), 2);
}

TEST_F(Backgrounds, TheSamePictureMovesAtPanSpeedWithoutATransition) {
    Open("l");
    EXPECT_EQ(Play("Pier", "l"), 0);  // a move of length 0 ends at once
    // From edge to edge is 5.625 units, and at 2 units a second that takes 2.8125 s.
    EXPECT_NEAR(Play("Pier", "r"), 2.8125, 0.05);
    EXPECT_THAT(X(), FloatNear(kRight, 1e-4f));
    // The picture stands at the right, so it first goes back to the left: 5.625 + 2.8125 + 2.8125
    // = 11.25 units, or 5.625 s.
    EXPECT_NEAR(Play("Pier", "l_c_r"), 5.625, 0.05);
    EXPECT_THAT(X(), FloatNear(kRight, 1e-4f));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(cover->Alpha(), 0);

    // A new picture's pan starts at its first point once the screen has cleared.
    EXPECT_NEAR(Play("Room", "l_r"), 4 + 2.8125, 0.05);
    EXPECT_THAT(X(), FloatNear(kRight, 1e-4f));
    RunFrames(30);
    // One answer from Open() and one from each of the four requests. The extra half second would
    // reveal a late second answer.
    EXPECT_EQ(acks, 5);
}

TEST_F(Backgrounds, ATransitionEffectRunsTheNextRequestsTransitionInItsColourAndSeconds) {
    Open();
    // The effect is only stored here: the request is answered at once and the cover takes the
    // colour while still transparent.
    EXPECT_EQ(Play("Pier", "c", "transition_FF0000_0.5"), 0);
    EXPECT_EQ(cover->Tint(), (engine::Color{1, 0, 0, 0}));
    Events_Manager::OnSetBackground("Pier", "c", "");
    // A quarter of a second is half of the 0.5 s fade in.
    RunFrames(15);
    EXPECT_EQ(cover->Tint().r, 1);
    EXPECT_GT(cover->Alpha(), 0.5f);
    RunUntil([&] { return acks == 3; });
    EXPECT_EQ(asked.size(), 1u);  // the same picture, loaded again behind the screen
    // 0.5 s in, 0.25 s and 0.25 s out; then black and 2 s again.
    EXPECT_EQ(screen->AnimationSpeed(), 2);
    EXPECT_EQ(cover->Tint(), (engine::Color{0, 0, 0, 0}));
    // The stored transition is used up, so the same picture no longer causes one.
    EXPECT_EQ(Play("Pier", "c"), 0);
}

// A tween takes its start on its first frame: a screen made transparent now would blink open over the change.
TEST_F(Backgrounds, AnEffectDuringAFadeKeepsTheScreenCovering) {
    Events_Manager::OnSetBackground("Pier", "c", "transition_FF0000_1");
    RunFrames(1);
    EXPECT_EQ(cover->Tint().r, 1);
    EXPECT_GT(cover->Alpha(), 0.9f);
}

TEST_F(Backgrounds, TransitionsWithoutAnEffectStayBlackAndTwoSecondsLong) {
    Open();
    EXPECT_NEAR(Play("Room"), 4, 0.05);
    EXPECT_NEAR(Play("Pier"), 4, 0.05);
    EXPECT_EQ(cover->Tint(), (engine::Color{0, 0, 0, 0}));
}

TEST_F(Backgrounds, ATintShowsUntilTheNextRequest) {
    Open();
    Play("Pier", "c", "blackout_FFFFFF_60");
    EXPECT_EQ(tint->Tint(), (engine::Color{1, 1, 1, 0.6f}));
    Play("Pier", "c", "blackout_000000_100");
    EXPECT_EQ(tint->Tint(), (engine::Color{0, 0, 0, 1}));
    Play("Pier");
    EXPECT_EQ(tint->Alpha(), 0);
    // "dark" is not a percentage, so this tint is left out and the error names the picture, while
    // the previous tint is cleared as usual.
    Play("Pier", "c", "blackout_000000_dark");
    EXPECT_EQ(tint->Alpha(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("Pier"));
}

TEST_F(Backgrounds, NoTransitionSwapsThePictureAtOnce) {
    Open();
    EXPECT_EQ(Play("Room", "l", "NoTransition"), 0);
    EXPECT_EQ(cover->Alpha(), 0);
    // The picture is still looked up as usual; just the cover is skipped. The effect's name is
    // accepted in either case.
    EXPECT_THAT(asked, testing::ElementsAre("/Backgrounds/Room.jpg"));
    EXPECT_THAT(X(), FloatNear(kLeft, 1e-4f));
}

TEST_F(Backgrounds, ASceneOpensOutFromAZoomedInView) {
    Open();
    const double start = engine::time::Now();
    Events_Manager::OnSetScene();
    Events_Manager::OnSetBackground("Room", "", "");
    RunUntil([&] { return camera->OrthographicSize() != 5; });
    // The first size other than 5 is exactly 4.5, so the camera jumps to the closer view and then
    // eases out.
    EXPECT_EQ(camera->OrthographicSize(), 4.5f);
    RunUntil([&] { return acks == 2; });
    // The answer waits for the 4 s transition and then for 5 s of zooming out.
    EXPECT_NEAR(engine::time::Now() - start, 4 + 5, 0.1);
    EXPECT_EQ(camera->OrthographicSize(), 5);
    // OnSetScene counts for one background, so the next request has neither zoom nor transition.
    EXPECT_EQ(Play("Room"), 0);
}

TEST_F(Backgrounds, AVariantIsAskedForByThePlayersLook) {
    Open();
    // "Types" and "hair" are replaced by the player's values 2 and 3. The player has no "shoes"
    // layer, so that segment is reported and left out, and the picture is still found.
    Play("Room_Types_hair_shoes", "", "notransition");
    EXPECT_THAT(asked, testing::ElementsAre("/Backgrounds/Room/Types_2/hair_3.jpg"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("Room_Types_hair_shoes"));
    EXPECT_THAT(errors[0], testing::HasSubstr("shoes"));
}

TEST_F(Backgrounds, AMissingPictureLeavesTheViewEmptyAndTheStoryGoesOn) {
    // The cover clears in its usual 2 s, so the player is not left looking at black. With no width
    // to move in, the position "r" becomes 0.
    EXPECT_NEAR(Play("Nowhere", "r"), 2, 0.05);
    EXPECT_TRUE(sprite->CurrentSprite().IsEmpty());
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_NEAR(Play("Pier"), 4, 0.05);
}

TEST_F(Backgrounds, TheShakeRunsAfterTheAnswer) {
    Open("l");
    // The time is that of the pan alone, so the shake does not hold up the answer.
    EXPECT_NEAR(Play("Pier", "r", "vibration"), 2.8125, 0.05);
    RunFrames(30);
    EXPECT_NE(X(), kRight);
    // The shake moves the picture sideways only.
    EXPECT_EQ(control->Transform().AnchoredPosition().y, 0);
    RunFrames(100);
    EXPECT_THAT(X(), FloatNear(kRight, 1e-4f));
}

TEST_F(Backgrounds, TheEndPictureHandsOverToTheEndScreenAndNeverAnswers) {
    // The end picture comes from the main bundle and not through the lookup, so the list of
    // requested names stays empty. Its height of 192 tells it from the 1920-pixel pictures.
    LoadResources::BundleResources = {story_test::TestBundle("maris_main")
                                          .Picture("Assets/Resources/Maris/Main/EndScreen/EndScreen.jpg", 108, 192)
                                          .Finish()};
    Open();
    Events_Manager::OnSetBackground("EndScreen", "", "notransition");
    RunFrames(6 * 60);
    // The one answer is from Open(). After six seconds the end picture has raised the end window
    // event instead.
    EXPECT_EQ(acks, 1);
    EXPECT_EQ(endWindows, 1);
    EXPECT_EQ(sprite->CurrentSprite().height, 192);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(cover->Alpha(), 0);
}

}  // namespace
}  // namespace velmora
