/*
 * Writes a resource bundle into a temporary folder and opens it through Resources, as a reader
 * that knows only the folder would. Lookups by path cover text, raw bytes and pictures, each with
 * a hit and, for text and pictures, a miss. Missing entries give nullopt or an error, and so does
 * a folder without the bundle.
 */
#include <gmock/gmock.h>

#include "platform/media/bundle_writer.h"
#include "platform/media/qoi_codec.h"
#include "platform/media/resources.h"
#include "sample_pictures.h"
#include "temporary_folder.h"

namespace velmora::media {
namespace {

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        BundleWriter writer(_folder / std::string(Resources::kFileName));
        const auto add = [&](std::string path, AssetKind kind, std::string bytes, PictureInfo info = {}) {
            writer.Add({path, path, kind, info, ""}, std::move(bytes), true);
        };
        // The text starts with a UTF-8 byte order mark, which Text() must strip. The literal is
        // split after it because the c of "chrm" is a hex digit and would be read as part of the
        // last escape.
        add("Story_1/Stats.txt", AssetKind::kText,
            "\xef\xbb\xbf"
            "chrm;Обаяние\n");
        add("Story_1/Stats/2.qoi", AssetKind::kPicture,
            *EncodeQoi(*DecodePicture(samples::kHalfRedAndBluePng, Alpha::kStraight)), {2, 1, {0, 0, 2, 1}});
        add("Music/MainMenu.ogg", AssetKind::kAudio, "OggS");
        ASSERT_EQ(writer.Finish("resources", 1), std::nullopt);
    }

    testing_support::TemporaryFolder _folder;
};

TEST_F(ResourcesTest, AreFoundByPathWithoutExtensionInAnyCase) {
    const auto resources = Resources::Open(_folder.Path());
    ASSERT_TRUE(resources) << resources.ErrorMessage();
    EXPECT_EQ(resources->Text("Story_1/Stats"), "chrm;Обаяние\n");
    EXPECT_EQ(resources->Bytes("music/mainmenu"), "OggS");
    // The extension is not part of the lookup path, so the full file name finds nothing.
    EXPECT_EQ(resources->Text("Music/MainMenu.ogg"), std::nullopt);
    EXPECT_EQ(resources->Text("Story_2/Stats"), std::nullopt);

    ASSERT_NE(resources->Find("Story_1/Stats/2"), nullptr);
    const auto icon = resources->DecodePicture("Story_1/Stats/2");
    ASSERT_TRUE(icon) << icon.ErrorMessage();
    EXPECT_EQ(icon->Pixel(0, 0)[0], 128);
    // This path exists but holds text, so decoding it must fail just as it does for the unknown
    // path below.
    EXPECT_FALSE(resources->DecodePicture("Story_1/Stats"));
    EXPECT_FALSE(resources->DecodePicture("Story_1/Cover/1"));
}

TEST(Resources, AMissingFileIsAnError) {
    const testing_support::TemporaryFolder empty;
    const auto resources = Resources::Open(empty.Path());
    ASSERT_FALSE(resources);
    EXPECT_THAT(resources.ErrorMessage(), testing::HasSubstr(std::string(Resources::kFileName)));
}

}  // namespace
}  // namespace velmora::media
