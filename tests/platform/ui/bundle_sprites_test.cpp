// The shelf of bundle sprites in a window off the screen: pictures asked for again come from it, and it never keeps
// more texture bytes than its budget.
#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../media/temporary_folder.h"
#include "platform/engine/renderer.h"
#include "platform/engine/window.h"
#include "platform/media/bundle_writer.h"
#include "platform/media/picture_shrink.h"
#include "platform/media/qoi_codec.h"
#include "platform/system/main_thread.h"
#include "platform/ui/bundle_sprites.h"
#include "platform/ui/sprite_drawing.h"

namespace velmora::ui {
namespace {

// Small enough to count by hand: 16 × 16 pixels of 4 bytes are 1024 bytes, the unit in which the
// tests give budgets.
constexpr int kSide = 16;
constexpr std::size_t kPictureBytes = kSide * kSide * 4;

// Four opaque squares, each a colour of its own, and a picture whose entry is not a picture at all.
class BundleSpritesTest : public testing::Test {
protected:
    void SetUp() override {
        if (!engine::window::Open({.offscreen = true, .width = 540, .height = 960})) GTEST_SKIP() << "no renderer";
        // The bundle is written and read back as a real file, so the sprites are decoded from
        // stored entries.
        const auto file = _folder / "abc_portrait";
        media::BundleWriter writer(file);
        const media::PictureInfo info{kSide, kSide, {0, 0, kSide, kSide}};
        for (int i = 0; i < 4; ++i) {
            media::Picture square{info, media::Alpha::kStraight, {}};
            for (int p = 0; p < kSide * kSide; ++p)
                square.pixels.insert(square.pixels.end(), {static_cast<std::uint8_t>(60 * i), 0, 0, 255});
            writer.Add(Asset(i), *media::EncodeQoi(square), true);
        }
        media::Asset damaged = Asset(4);
        // A well-formed entry with bytes that are no picture: the bundle opens as usual and only
        // decoding this layer fails.
        writer.Add(damaged, "not a picture", false);
        ASSERT_EQ(writer.Finish("abc_portrait", 7), std::nullopt);
        _bundle = *media::Bundle::OpenFile(file);
    }
    void TearDown() override { engine::window::Close(); }

    static media::Asset Asset(int number) {
        const std::string path = "Layers/" + std::to_string(number) + ".png";
        return {path, path + ".qoi", media::AssetKind::kPicture, {kSide, kSide, {0, 0, kSide, kSide}}, {}};
    }
    // Relies on the bundle listing its assets in the order of their numbers, 0 to 4.
    const media::Asset& Layer(int number) const { return _bundle->Assets()[static_cast<std::size_t>(number)]; }

    // Declared before the bundle, so it is destroyed after it and the file's folder outlasts its
    // reader.
    testing_support::TemporaryFolder _folder;
    std::shared_ptr<const media::Bundle> _bundle;
};

TEST_F(BundleSpritesTest, APictureAskedForAgainIsTheSameSpriteAndTogetherTheyComeInOrder) {
    // Room for ten pictures, so nothing is let go and a changed sprite can only mean a needless
    // second decoding.
    BundleSprites shelf(kPictureBytes * 10);
    const auto first = shelf.Load(*_bundle, Layer(0));
    ASSERT_TRUE(first && first->texture);
    EXPECT_EQ(shelf.Load(*_bundle, Layer(0)), first);

    // Out of number order and with the damaged layer inside, so that a result sorted, or closed up
    // over the gap, would fail the checks by index.
    const std::vector<const media::Asset*> portrait{&Layer(2), &Layer(0), &Layer(4), &Layer(1)};
    const auto layers = shelf.Load(*_bundle, portrait);
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[1], first);
    EXPECT_EQ(layers[2], nullptr) << "a damaged picture leaves a gap";
    EXPECT_TRUE(layers[0] && layers[3]);
    EXPECT_NE(layers[0], layers[3]);
    EXPECT_EQ(shelf.Load(*_bundle, portrait), layers);
    // Layers 0, 1 and 2; the damaged one takes no place on the shelf.
    EXPECT_EQ(shelf.KeptCount(), 3u);
}

TEST_F(BundleSpritesTest, TheShelfKeepsWithinItsBudgetAndLetsTheLeastRecentlyUsedGo) {
    BundleSprites shelf(kPictureBytes * 2);
    const auto zero = shelf.Load(*_bundle, Layer(0));
    const auto one = shelf.Load(*_bundle, Layer(1));
    // Using layer 0 again makes layer 1 the one unused for longest, though it was loaded later.
    EXPECT_EQ(shelf.Load(*_bundle, Layer(0)), zero);
    // Two other pictures fill the whole budget of two, so both 0 and 1 have to go; the further
    // rounds check that the total does not creep up.
    for (int round = 0; round < 3; ++round)
        for (int i = 2; i < 4; ++i) {
            shelf.Load(*_bundle, Layer(i));
            EXPECT_LE(shelf.KeptBytes(), kPictureBytes * 2);
        }
    EXPECT_EQ(shelf.KeptCount(), 2u);
    EXPECT_NE(shelf.Load(*_bundle, Layer(0)), zero) << "decoded again once it had been let go";
    // Asked for twice in a row, the second request finds what the first one left on the shelf.
    EXPECT_EQ(shelf.Load(*_bundle, Layer(3)), shelf.Load(*_bundle, Layer(3)));
}

// A picture red on the left and blue on the right, shrunk by 4, drawn over the whole window.
TEST_F(BundleSpritesTest, AShrunkSpriteIsDrawnOverTheWholePictureItStandsFor) {
    media::Picture picture{{32, 32, {0, 0, 32, 32}}, media::Alpha::kPremultiplied, {}};
    for (int p = 0; p < 32 * 32; ++p)
        picture.pixels.insert(picture.pixels.end(), {p % 32 < 16 ? std::uint8_t{255} : std::uint8_t{0}, 0,
                                                     p % 32 < 16 ? std::uint8_t{0} : std::uint8_t{255}, 255});
    // Takes the pixels from the 8 × 8 copy and the size from the 32 × 32 original, so the layout
    // is that of the whole picture.
    const Sprite sprite = Sprite::FromShrunkPicture(media::Shrink(picture, 4), picture.info);
    ASSERT_EQ(sprite.texture->Width(), 8);
    // The red and blue of a point of a 27 × 48 read of the window, with the left share `shown` of the sprite drawn.
    const auto drawn = [&](float shown, int x, int y) {
        // Wipes the last drawing, which would otherwise show through where only a part of the
        // sprite is drawn.
        engine::renderer::Fill({0, 0, 1080, 1920}, engine::kBlack);
        DrawSprite(sprite, {0, 0, 1080, 1920}, engine::kWhite, shown);
        const std::vector<std::uint8_t> pixels = engine::renderer::ReadPixels(27, 48);
        // The read has 40 canvas units to a pixel, rows from the top and 4 bytes a pixel; `at` is
        // the red byte and `at + 2` the blue one.
        const std::size_t at = (static_cast<std::size_t>(y) * 27 + static_cast<std::size_t>(x)) * 4;
        return std::pair<int, int>{pixels[at], pixels[at + 2]};
    };
    EXPECT_EQ(drawn(1, 2, 40), std::pair(255, 0)) << "red on the left";
    EXPECT_EQ(drawn(1, 24, 4), std::pair(0, 255)) << "blue on the right, up to the top";
    // Pixel 9 lies about 380 units across, within the left 540. Were the whole sprite squeezed
    // into that half, blue would begin at 270 and this point would be blue.
    EXPECT_EQ(drawn(0.5f, 9, 40), std::pair(255, 0)) << "half of it is its red half";
    EXPECT_EQ(drawn(0.5f, 20, 40), std::pair(0, 0)) << "and nothing beyond";
}

TEST_F(BundleSpritesTest, APrefetchedPictureIsKeptShrunkOnceDecodedAndOneAskedForSoonerIsDecodedAtOnce) {
    using namespace std::chrono_literals;
    BundleSprites shelf(kPictureBytes * 10);
    shelf.Prefetch(_bundle, Layer(1), 2);
    // A second request for the same picture must not end in a second sprite; the count of 1 below
    // shows it.
    shelf.Prefetch(_bundle, Layer(1), 2);
    ASSERT_TRUE(main_thread::WaitForPendingWork(10s));
    // Waiting only lets the background work end; its result reaches the shelf when the posted work
    // is run on this thread.
    main_thread::RunPosted();
    const auto shrunk = shelf.Load(*_bundle, Layer(1));
    ASSERT_TRUE(shrunk && shrunk->texture);
    EXPECT_EQ(shrunk->texture->Width(), kSide / 2);
    EXPECT_EQ(shrunk->width, kSide) << "it stands for the whole picture";
    EXPECT_EQ(shrunk->stored, Layer(1).picture.stored);
    EXPECT_EQ(shelf.KeptCount(), 1u);
    // Halving both sides leaves 8 × 8 pixels, 256 bytes: the budget is charged for the shrunk
    // texture, not for the 1024 bytes of the whole.
    EXPECT_EQ(shelf.KeptBytes(), kPictureBytes / 4);

    shelf.Prefetch(_bundle, Layer(2), 2);
    // Asked for before the posted work has run, so the prefetch cannot have been delivered yet and
    // Load has to decode the picture itself.
    const auto sooner = shelf.Load(*_bundle, Layer(2));
    ASSERT_TRUE(sooner && sooner->texture);
    ASSERT_TRUE(main_thread::WaitForPendingWork(10s));
    main_thread::RunPosted();
    EXPECT_EQ(shelf.Load(*_bundle, Layer(2)), sooner) << "the late prefetch is let go";

    shelf.Prefetch(_bundle, Layer(4), 2);
    ASSERT_TRUE(main_thread::WaitForPendingWork(10s));
    main_thread::RunPosted();
    EXPECT_EQ(shelf.Load(*_bundle, Layer(4)), nullptr) << "a damaged picture is still none";
}

}  // namespace
}  // namespace velmora::ui
