/*
 * Sends show, hide and wardrobe requests to the portrait view as events and checks what it draws,
 * where, and when it answers. For a new picture the view raises CreateCharacterImage, and the
 * fixture's subscriber returns a texture inside that same call, so composing adds no wait.
 * OperationComplete is counted in acks, which lets a test tell an answer given within the request
 * from one that comes frames later. The objects are rebuilt for each test, while one window serves
 * the whole suite.
 */
#include <gmock/gmock.h>

#include "../story_fixture.h"
#include "core/events_manager.h"
#include "platform/engine/texture.h"
#include "platform/engine/window.h"
#include "platform/system/log.h"
#include "platform/ui/raw_image.h"
#include "story/engine/data_seria.h"
#include "story/view/character_main.h"

namespace velmora {
namespace {

using story_test::RunFrames;
using story_test::RunUntil;

// The two portrait images, the portrait view, a cast of three, and a stand-in composer that hands over a new small
// texture for every request.
class Portraits : public story_test::StoryTest {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(engine::window::Open({.offscreen = true, .width = 270, .height = 480}));
    }
    static void TearDownTestSuite() { engine::window::Close(); }

    void SetUp() override {
        StoryTest::SetUp();
        engine::Stage& stage = engine::Stage::Get();
        episode::Character player;
        player.id = "Player";
        // The standing height is lowered by position_Down times the image scale of 1.2: 20 gives
        // the 192 - 24 expected below, and Ilya's 10 gives 192 - 12.
        player.position_Down = 20;
        player.typesNames = {"1;Светлая", "2;Смуглая"};
        player.layer = {{"hair", 1, false, false, false, std::vector<episode::Content>{{"Волны"}, {"Хвост", "", 40}}}};
        episode::Character ilya;
        ilya.id = "Ilya";
        ilya.position_Down = 10;
        data = &stage.Create("Data_Seria").Add<Data_Seria>();
        // Speakers count from 1, so "1" is the player, "2" Ilya and "3" Marta, each found at the
        // index one below its number.
        data->Characters = {player, ilya, episode::Character{"Marta"}};

        engine::Object& canvas = stage.Create("Canvas");
        canvas.Transform().Stretch();
        left = &canvas.AddChild("Left").Add<ui::RawImage>();
        right = &canvas.AddChild("Right").Add<ui::RawImage>();
        left->SetAlpha(0);
        right->SetAlpha(0);
        view = &canvas.AddChild("Characters").Add<Character_Main>(*left, *right);

        // The texture is moved into the answer and remembered only as a weak pointer, so whether
        // it lives on depends on the view and not on this fixture.
        subscriptions.push_back(Events_Manager::CreateCharacterImage.Subscribe([this](int number) {
            composed.push_back(number);
            auto texture = engine::RenderTexture::Create(4, 4);
            lastTexture = texture;
            Events_Manager::OnSetTextureToCharacter(std::move(texture));
        }));
        subscriptions.push_back(Events_Manager::OperationComplete.Subscribe([this] { ++acks; }));
        subscriptions.push_back(Events_Manager::SetTextObjectSwipe.Subscribe(
            [this](std::string_view text) { captions.emplace_back(text); }));
        subscriptions.push_back(
            Events_Manager::ChangeImageButtonChoice.Subscribe([this](bool isPaid) { paid.push_back(isPaid); }));
        log::Redirect([this](log::Level, std::string_view line) { errors.emplace_back(line); });
    }
    void TearDown() override {
        log::Redirect({});
        subscriptions.clear();
        StoryTest::TearDown();
    }

    // Runs a request to its answer; true when it was answered at once.
    bool Answered(const std::function<void()>& request) {
        // The result is true when acks rose by one inside the request itself: from 4 to 5 at once
        // is true, while still 4 and then 5 some frames later is false. The three extra frames and
        // the last check catch a request that is answered twice.
        const int before = acks;
        request();
        const bool atOnce = acks == before + 1;
        EXPECT_TRUE(RunUntil([&] { return acks > before; }, 2));
        RunFrames(3);
        EXPECT_EQ(acks, before + 1);
        return atOnce;
    }
    bool Show(std::string_view speaker, std::string_view emotion = "") {
        return Answered([&] { Events_Manager::OnSetCharacter(speaker, emotion); });
    }
    // The argument is the speaker about to talk, not the portrait to remove; -1 matches nobody and
    // so clears whoever is shown.
    bool Hide(int next) {
        return Answered([&] { Events_Manager::OnDestroyCharacter(next); });
    }
    static engine::Vec2 At(const ui::RawImage* image) { return image->Transform().AnchoredPosition(); }

    Data_Seria* data = nullptr;
    ui::RawImage* left = nullptr;
    ui::RawImage* right = nullptr;
    Character_Main* view = nullptr;
    std::vector<int> composed;
    std::weak_ptr<engine::RenderTexture> lastTexture;
    std::vector<std::string> captions;
    std::vector<bool> paid;
    std::vector<std::string> errors;
    int acks = 0;
    std::vector<Subscription> subscriptions;
};

TEST_F(Portraits, ASpeakerSlidesInOnItsSideAndStandsOnTheBottomEdge) {
    EXPECT_EQ(left->Transform().Scale(), (engine::Vec2{1.2f, 1.2f}));
    // Without a suffix speaker 1 stands left and speaker 2 right; a letter after the comma
    // overrides that, and C works like the c used further down. The centre is the left image at x
    // 0.
    const struct {
        const char* speaker;
        int character;
        bool onLeft;
        float x;
        float y;
    } cases[] = {
        {"1", 1, true, -240, 192 - 24}, {"2", 2, false, 240, 192 - 12},   {"2,l", 2, true, -240, 192 - 12},
        {"3,C", 3, true, 0, 192},       {"1,r", 1, false, 240, 192 - 24},
    };
    for (const auto& c : cases) {
        Events_Manager::OnSetCharacter(c.speaker, "");
        ui::RawImage* image = c.onLeft ? left : right;
        EXPECT_EQ(acks, 0) << c.speaker;
        EXPECT_NE(At(image).x, c.x) << c.speaker;
        RunUntil([&] { return acks == 1; }, 1);
        EXPECT_EQ(At(image), (engine::Vec2{c.x, c.y})) << c.speaker;
        EXPECT_EQ(image->Alpha(), 1) << c.speaker;
        EXPECT_EQ(image->Texture(), lastTexture.lock()) << c.speaker;
        EXPECT_EQ(view->CurrentCharacter(), c.character);
        EXPECT_EQ(data->Characters[static_cast<std::size_t>(c.character - 1)].currentEmotion, 1);

        EXPECT_FALSE(Hide(0)) << c.speaker;
        EXPECT_EQ(image->Alpha(), 0) << c.speaker;
        EXPECT_FALSE(view->IsCharacterVisible());
        // Showing and hiding have raised acks to 2 by now, and the next row waits for exactly 1.
        acks = 0;
    }
    EXPECT_THAT(composed, testing::ElementsAre(1, 2, 2, 3, 1));
}

TEST_F(Portraits, AnotherEmotionSwapsThePictureInPlaceAndTheSameOneDoesNothing) {
    EXPECT_FALSE(Show("2", "3"));
    EXPECT_EQ(data->Characters[1].currentEmotion, 3);
    const std::weak_ptr<engine::RenderTexture> first = lastTexture;
    ASSERT_FALSE(first.expired());
    EXPECT_TRUE(Show("2, r", "4"));
    EXPECT_EQ(data->Characters[1].currentEmotion, 4);
    EXPECT_EQ(right->Texture(), lastTexture.lock());
    EXPECT_TRUE(first.expired());  // the view owns what it shows and lets the old picture go
    EXPECT_EQ(At(right), (engine::Vec2{240, 180}));
    // A repeated emotion is still answered, but no new picture is asked for, so the four requests
    // of this test leave three entries in composed.
    EXPECT_TRUE(Show("2", "4"));
    EXPECT_TRUE(Show("2", ""));  // empty means emotion 1
    EXPECT_EQ(data->Characters[1].currentEmotion, 1);
    EXPECT_THAT(composed, testing::ElementsAre(2, 2, 2));
}

TEST_F(Portraits, TheCentreAndTheLeftShareOneImage) {
    Show("2,c");
    const std::weak_ptr<engine::RenderTexture> centre = lastTexture;
    Hide(1);
    Show("1");
    EXPECT_TRUE(centre.expired());
    EXPECT_EQ(left->Texture(), lastTexture.lock());
    EXPECT_EQ(right->Texture(), nullptr);
    EXPECT_EQ(view->currentPosition, "l");
}

TEST_F(Portraits, OnlyAnotherSpeakerHidesThePortrait) {
    EXPECT_TRUE(Hide(2));  // nothing shown
    Show("2");
    EXPECT_TRUE(Hide(2));  // the next speaker's own portrait stays
    EXPECT_TRUE(view->IsCharacterVisible());
    EXPECT_FALSE(Hide(-1));
    EXPECT_FALSE(view->IsCharacterVisible());
    // A hidden portrait ends 100 units outwards from its standing place: 240 + 100 = 340.
    EXPECT_EQ(At(right).x, 340);
    EXPECT_EQ(view->currentPosition, "r");  // kept until the next portrait
}

TEST_F(Portraits, NarrationInvisibleAndUnknownSpeakersDrawNothingButAnswer) {
    EXPECT_TRUE(Show(""));
    EXPECT_TRUE(Show("0"));
    EXPECT_TRUE(Show("0,l"));
    EXPECT_TRUE(Show("2,invisible"));
    EXPECT_FALSE(view->IsCharacterVisible());
    EXPECT_TRUE(Show("9"));
    EXPECT_TRUE(Show("nobody"));
    EXPECT_TRUE(composed.empty());
    // The two entries come from "9", outside the cast of three, and "nobody", which is no number;
    // narration and an invisible speaker log nothing.
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(Portraits, TheWardrobePagesRedrawTheCentrePortraitAndNameTheItem) {
    // Opening the wardrobe sets the centre position and answers at once without a picture; the 5
    // passed as emotion is not taken.
    EXPECT_TRUE(Show("1,swipe", "5"));
    EXPECT_TRUE(composed.empty());
    EXPECT_EQ(data->Characters[0].currentEmotion, 1);
    EXPECT_EQ(view->currentPosition, "c");

    // The first page slides the portrait in at the centre; later pages swap it in place.
    Events_Manager::OnSwipePositionWardrobeUpdate("hair", "2");
    // This is still the single answer from Show: the first page has to slide in, and its answer
    // makes 2. The three pages after it answer inside their calls, which gives 5.
    EXPECT_EQ(acks, 1);
    RunFrames(20);
    EXPECT_EQ(acks, 2);
    EXPECT_EQ(At(left).x, 0);
    EXPECT_EQ(data->Characters[0].layer[0].current, 2);
    // Pages count from 1, and 0 stands for no item of the layer, hence the caption Ничего.
    Events_Manager::OnSwipePositionWardrobeUpdate("hair", "0");
    Events_Manager::OnSwipePositionWardrobeUpdate("Types", " 2 ");
    Events_Manager::OnSwipePositionWardrobeUpdate("shoes", "1");  // no such layer: the first one
    EXPECT_EQ(acks, 5);
    EXPECT_THAT(captions, testing::ElementsAre("Хвост", "Ничего", "Смуглая", "Волны"));
    EXPECT_THAT(paid, testing::ElementsAre(true, false, false, false));
    EXPECT_EQ(data->Characters[0].currentType, 2);
    EXPECT_EQ(data->Characters[0].layer[0].current, 1);
    EXPECT_THAT(composed, testing::ElementsAre(1, 1, 1, 1));
}

}  // namespace
}  // namespace velmora
