/*
 * Tests the composing of a character's portrait from its pictures, from the CreateCharacterImage
 * request to the texture sent back through SetTextureToCharacter. The fixture plays the bundle
 * search, noting each name asked for, and collects textures and log lines. Composed textures are
 * drawn into an offscreen window and read back, so the checks are on real pixels.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "../story_fixture.h"
#include "core/events_manager.h"
#include "platform/engine/renderer.h"
#include "platform/engine/texture.h"
#include "platform/engine/window.h"
#include "platform/system/log.h"
#include "platform/ui/sprite.h"
#include "story/engine/data_seria.h"
#include "story/view/portrait_placement.h"
#include "story/view/texture_operations.h"

namespace velmora {
namespace {

// A 4 × 4 picture of which only the stored rows hold pixels, of one opaque colour.
std::shared_ptr<const ui::Sprite> Layer(media::PixelRect stored, std::array<std::uint8_t, 3> rgb) {
    media::Picture picture;
    picture.info = {4, 4, stored};
    // Four bytes are added per stored pixel, not per canvas pixel: a {0, 0, 4, 2} part holds 8
    // pixels, or 32 bytes, on a canvas of 16 pixels.
    for (int i = 0; i < stored.width * stored.height; ++i)
        picture.pixels.insert(picture.pixels.end(), {rgb[0], rgb[1], rgb[2], 255});
    return std::make_shared<const ui::Sprite>(ui::Sprite::FromPicture(picture));
}

class Composition : public story_test::StoryTest {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(engine::window::Open({.offscreen = true, .width = 270, .height = 480}));
    }
    static void TearDownTestSuite() { engine::window::Close(); }

    void SetUp() override {
        StoryTest::SetUp();
        engine::Stage& stage = engine::Stage::Get();
        data = &stage.Create("Data_Seria").Add<Data_Seria>();
        stage.Create("TextureOperations").Add<Texture_Operations>();
        subscriptions.push_back(Events_Manager::SearchSpriteInBundle.Subscribe([this](std::string_view name) {
            asked.emplace_back(name);
            const auto found = pictures.find(std::string(name));
            // A name that was not registered gives null, which is how a test makes a picture go
            // missing.
            return found == pictures.end() ? nullptr : found->second;
        }));
        // Null answers are kept too, so a test can tell a null answer from none.
        subscriptions.push_back(Events_Manager::SetTextureToCharacter.Subscribe(
            [this](std::shared_ptr<engine::RenderTexture> texture) { results.push_back(std::move(texture)); }));
        log::Redirect([this](log::Level, std::string_view line) { errors.emplace_back(line); });
    }
    void TearDown() override {
        // Undone before the base teardown, since these handlers write into this fixture.
        log::Redirect({});
        subscriptions.clear();
        StoryTest::TearDown();
    }

    // The red, green and blue of the composed texture drawn over the whole window, at a point of a 27 × 48 read.
    static std::array<int, 3> Shown(const engine::RenderTexture& texture, int x, int y) {
        // Painted black first, so parts the texture leaves clear read as black and not as what the
        // previous check drew.
        engine::renderer::Fill({0, 0, 1080, 1920}, engine::kBlack);
        engine::renderer::Draw(texture, {0, 0, 1080, 1920}, engine::kWhite);
        const std::vector<std::uint8_t> pixels = engine::renderer::ReadPixels(27, 48);
        // Rows of 27 pixels with four bytes each: the point (13, 6) starts at (6 * 27 + 13) * 4 =
        // 700.
        const std::size_t at = (static_cast<std::size_t>(y) * 27 + static_cast<std::size_t>(x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }

    Data_Seria* data = nullptr;
    std::map<std::string, std::shared_ptr<const ui::Sprite>> pictures;
    std::vector<std::string> asked;
    std::vector<std::shared_ptr<engine::RenderTexture>> results;
    std::vector<std::string> errors;
    std::vector<Subscription> subscriptions;
};

// The face is trimmed to its top half; the coat's picture is missing and leaves a gap.
TEST_F(Composition, LayersAreStackedOverTheWholeCanvasAndAMissingOneLeavesAGap) {
    episode::Character ilya;
    ilya.id = "Ilya";
    // The emotion becomes the last number of the face's path, Emotions/1/2.png.
    ilya.currentEmotion = 2;
    ilya.layer = {{"coat", 1}};
    data->Characters = {episode::Character{"Player"}, ilya};
    pictures["/Characters/Ilya/Types/1.png"] = Layer({0, 0, 4, 4}, {255, 0, 0});
    pictures["/Characters/Ilya/Emotions/1/2.png"] = Layer({0, 0, 4, 2}, {0, 255, 0});

    // Characters are asked for counting from 1, so 2 is Ilya at index 1.
    Events_Manager::OnCreateCharacterImage(2);
    // The order asked is the order stacked, from the body up to the clothes. Point (13, 6) lies in
    // the upper half, where the green face covers the red body; at row 40 the trimmed face has no
    // pixels and the body shows.
    EXPECT_THAT(asked, testing::ElementsAre("/Characters/Ilya/Types/1.png", "/Characters/Ilya/Emotions/1/2.png",
                                            "/Characters/Ilya/coat/1.png"));
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0]);
    // The canvas's shape, at the size the portrait is shown at on the test's small window.
    const float shown = std::min(1.0f, engine::renderer::PixelScale() * kPortraitScale);
    // Makes sure the cap of 1 is not reached; otherwise the sizes below would be the full 1080 ×
    // 1920 and prove nothing about scaling.
    ASSERT_LT(shown, 1.0f);
    EXPECT_EQ(results[0]->Width(), std::lround(1080 * shown));
    EXPECT_EQ(results[0]->Height(), std::lround(1920 * shown));
    EXPECT_THAT(Shown(*results[0], 13, 6), testing::ElementsAre(0, 255, 0));
    EXPECT_THAT(Shown(*results[0], 13, 40), testing::ElementsAre(255, 0, 0));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("coat"));
}

TEST_F(Composition, ThePlayerIsDrawnFromTheMainBundle) {
    // The picture is one opaque blue. The search must stay unasked, because the player's pictures
    // are read straight from the main bundle.
    LoadResources::BundleResources = {story_test::TestBundle("maris_main")
                                          .Picture("Assets/Resources/Maris/Main/Player/Types/1.png", 4, 4, 0x0000ffff)
                                          .Finish()};
    data->Characters = {episode::Character{"Player"}};
    Events_Manager::OnCreateCharacterImage(1);
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0]);
    EXPECT_THAT(Shown(*results[0], 13, 24), testing::ElementsAre(0, 0, 255));
}

// No cast is filled in here. The request is still answered, with null and one log line, so that
// whoever waits for the portrait can go on.
TEST_F(Composition, ACharacterThatDoesNotExistStillGetsAnAnswer) {
    Events_Manager::OnCreateCharacterImage(3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace velmora
