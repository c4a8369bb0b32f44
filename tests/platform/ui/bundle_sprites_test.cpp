// The shelf of bundle sprites in a window off the screen: pictures asked for again come from it, and it never keeps
// more texture bytes than its budget.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "../media/temporary_folder.h"
#include "platform/engine/window.h"
#include "platform/media/bundle_writer.h"
#include "platform/media/qoi_codec.h"
#include "platform/ui/bundle_sprites.h"

namespace velmora::ui {
namespace {

constexpr int kSide = 16;
constexpr std::size_t kPictureBytes = kSide * kSide * 4;

// Four opaque squares, each a colour of its own, and a picture whose entry is not a picture at all.
class BundleSpritesTest : public testing::Test {
protected:
    void SetUp() override {
        if (!engine::window::Open({.offscreen = true, .width = 540, .height = 960})) GTEST_SKIP() << "no renderer";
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
        writer.Add(damaged, "not a picture", false);
        ASSERT_EQ(writer.Finish("abc_portrait", 7), std::nullopt);
        _bundle = *media::Bundle::OpenFile(file);
    }
    void TearDown() override { engine::window::Close(); }

    static media::Asset Asset(int number) {
        const std::string path = "Layers/" + std::to_string(number) + ".png";
        return {path, path + ".qoi", media::AssetKind::kPicture, {kSide, kSide, {0, 0, kSide, kSide}}, {}};
    }
    const media::Asset& Layer(int number) const { return _bundle->Assets()[static_cast<std::size_t>(number)]; }

    testing_support::TemporaryFolder _folder;
    std::shared_ptr<const media::Bundle> _bundle;
};

TEST_F(BundleSpritesTest, APictureAskedForAgainIsTheSameSpriteAndTogetherTheyComeInOrder) {
    BundleSprites shelf(kPictureBytes * 10);
    const auto first = shelf.Load(*_bundle, Layer(0));
    ASSERT_TRUE(first && first->texture);
    EXPECT_EQ(shelf.Load(*_bundle, Layer(0)), first);

    const std::vector<const media::Asset*> portrait{&Layer(2), &Layer(0), &Layer(4), &Layer(1)};
    const auto layers = shelf.Load(*_bundle, portrait);
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[1], first);
    EXPECT_EQ(layers[2], nullptr) << "a damaged picture leaves a gap";
    EXPECT_TRUE(layers[0] && layers[3]);
    EXPECT_NE(layers[0], layers[3]);
    EXPECT_EQ(shelf.Load(*_bundle, portrait), layers);
    EXPECT_EQ(shelf.KeptCount(), 3u);
}

TEST_F(BundleSpritesTest, TheShelfKeepsWithinItsBudgetAndLetsTheLeastRecentlyUsedGo) {
    BundleSprites shelf(kPictureBytes * 2);
    const auto zero = shelf.Load(*_bundle, Layer(0));
    const auto one = shelf.Load(*_bundle, Layer(1));
    EXPECT_EQ(shelf.Load(*_bundle, Layer(0)), zero);
    for (int round = 0; round < 3; ++round)
        for (int i = 2; i < 4; ++i) {
            shelf.Load(*_bundle, Layer(i));
            EXPECT_LE(shelf.KeptBytes(), kPictureBytes * 2);
        }
    EXPECT_EQ(shelf.KeptCount(), 2u);
    EXPECT_NE(shelf.Load(*_bundle, Layer(0)), zero) << "decoded again once it had been let go";
    EXPECT_EQ(shelf.Load(*_bundle, Layer(3)), shelf.Load(*_bundle, Layer(3)));
}

}  // namespace
}  // namespace velmora::ui
