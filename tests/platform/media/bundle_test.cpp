/*
 * Writes small bundles into a temporary folder, opens them from the file or from memory, and
 * checks lookup, reading, picture decoding and copying. A bundle is a zip archive with a manifest
 * that names its assets and the entries holding them. The later tests change the archive's bytes
 * or the manifest's fields by hand and expect an error as the result, not a crash. Some damage is
 * found on opening and some only when the asset is read, and the tests keep the two apart.
 */
#include <gmock/gmock.h>

#include <thread>

#include "platform/media/bundle.h"
#include "platform/media/bundle_writer.h"
#include "platform/media/qoi_codec.h"
#include "sample_pictures.h"
#include "temporary_folder.h"

namespace velmora::media {
namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// This path and the next end in the same file name, so a search by name alone has to choose
// between them.
constexpr std::string_view kButton = "Assets/Resources/Abc/Main/ButtonChoice1.png";
constexpr std::string_view kDeepButton = "Assets/Resources/Abc/Main/Player/hair/ButtonChoice1.png";
constexpr std::string_view kTable = "Assets/Resources/Abc/Main/Characters.csv";
constexpr std::string_view kTableText = "0;0;player;Ann\n";
// The 6 x 5 sample, kept as the stored part of a 10 x 10 sprite.
const PictureInfo kButtonInfo{10, 10, {2, 3, 6, 5}};

// Encoded with straight alpha; the decoding test expects the bundle to premultiply it on the way
// out. The results are dereferenced unchecked, as the sample has to be readable for these tests to
// mean anything.
std::string MarginsQoi() {
    return *EncodeQoi(*DecodePicture(samples::kMarginsPng, Alpha::kStraight));
}

// The path keeps the picture's own extension while the entry has .qoi added, so the two differ
// here; for the table they are the same.
Asset PictureAsset(std::string_view path, PictureInfo info) {
    return {std::string(path), std::string(path) + ".qoi", AssetKind::kPicture, info, "1:picture"};
}

class BundleTest : public testing::Test {
protected:
    // A main bundle with a table and one sprite name in two folders.
    std::filesystem::path WriteMainBundle(PictureInfo buttonInfo = kButtonInfo) {
        const auto file = _folder / "abc_main";
        BundleWriter writer(file);
        writer.Add({std::string(kTable), std::string(kTable), AssetKind::kText, {}, "1:table"}, std::string(kTableText),
                   false);
        // The deeper sprite goes in first, so finding the upper one by name cannot come from the
        // order of writing. It keeps the true size even when a test passes a false one for the
        // other.
        writer.Add(PictureAsset(kDeepButton, kButtonInfo), MarginsQoi(), true);
        writer.Add(PictureAsset(kButton, buttonInfo), MarginsQoi(), true);
        // The version is above the largest signed 32-bit number, so it would come back wrong from
        // a signed field.
        EXPECT_EQ(writer.Finish("abc_main", 4'000'000'000u), std::nullopt);
        return file;
    }

    std::shared_ptr<const Bundle> Open(const std::filesystem::path& file) {
        auto bundle = Bundle::OpenFile(file);
        EXPECT_TRUE(bundle) << bundle.ErrorMessage();
        // A failed opening is reported but gives null instead of ending the test, so callers check
        // the pointer before using it.
        return bundle ? *bundle : nullptr;
    }

    testing_support::TemporaryFolder _folder;
};

TEST_F(BundleTest, ListsAndFindsItsAssetsInAnyCase) {
    const auto bundle = Open(WriteMainBundle());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Name(), "abc_main");
    EXPECT_EQ(bundle->Version(), 4'000'000'000u);
    // The listed paths are in lower case and sorted, not in the order of writing; Asset::path
    // below still has its original case.
    EXPECT_THAT(bundle->AssetPaths(), testing::ElementsAre("assets/resources/abc/main/buttonchoice1.png",
                                                           "assets/resources/abc/main/characters.csv",
                                                           "assets/resources/abc/main/player/hair/buttonchoice1.png"));

    const Asset* table = bundle->Find("ASSETS/resources/Abc/main/characters.CSV");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->path, kTable);
    EXPECT_EQ(*bundle->Read(*table), kTableText);
    EXPECT_EQ(bundle->Find("Assets/Resources/Abc/Main/Nothing.csv"), nullptr);

    const Asset* button = bundle->FindByFileName("buttonchoice1.PNG");
    ASSERT_NE(button, nullptr);
    // Of the two sprites with this name the one in the upper folder is found. The name must
    // include its extension, as the search for "Characters" shows.
    EXPECT_EQ(button->path, kButton);
    EXPECT_EQ(button->picture, kButtonInfo);
    EXPECT_EQ(bundle->FindByFileName("Characters"), nullptr);
}

TEST_F(BundleTest, SpritesDecodeWithTheirFullSizeAndPremultipliedAlpha) {
    const auto file = WriteMainBundle();
    const auto fromMemory = Bundle::OpenBytes(ReadFile(file));
    ASSERT_TRUE(fromMemory) << fromMemory.ErrorMessage();
    // The same checks run on a bundle read from its file and on one held in memory.
    for (const auto& bundle : {Open(file), *fromMemory}) {
        const auto picture = bundle->DecodePicture(*bundle->Find(kButton));
        ASSERT_TRUE(picture) << picture.ErrorMessage();
        EXPECT_EQ(picture->info, kButtonInfo);
        EXPECT_TRUE(picture->info.IsTrimmed());
        const std::uint8_t* pixel = picture->Pixel(1, 1);
        // Premultiplied values: alpha 102 is 0.4 of 255, so the 80 stands for a straight 200, the
        // 40 for 100 and the 20 for 50.
        EXPECT_THAT(std::vector<int>(pixel, pixel + 4), testing::ElementsAre(80, 40, 20, 102));
        // The table is in the bundle but is not a picture, so asking to decode it is an error.
        EXPECT_FALSE(bundle->DecodePicture(*bundle->Find(kTable)));
    }
}

TEST_F(BundleTest, CopiedEntriesKeepTheirContent) {
    const auto original = Open(WriteMainBundle());
    const auto file = _folder / "copy";
    BundleWriter writer(file);
    for (const Asset& asset : original->Assets()) writer.Copy(original, asset);
    ASSERT_EQ(writer.Finish("copy", 7), std::nullopt);

    const auto copy = Open(file);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->AssetPaths(), original->AssetPaths());
    EXPECT_EQ(*copy->Read(*copy->Find(kTable)), kTableText);
    // The stored bytes themselves are compared, so a copy that encoded the picture anew with
    // another result would fail.
    EXPECT_EQ(*copy->Read(*copy->Find(kButton)), MarginsQoi());
    EXPECT_EQ(copy->Find(kButton)->source, "1:picture");
}

TEST_F(BundleTest, ReadsFromSeveralThreadsAtOnce) {
    const auto bundle = Open(WriteMainBundle());
    std::atomic<int> good = 0;
    {
        // The threads join when the inner block closes, so the count is final before it is read.
        // They count successes instead of asserting, and one wrong read leaves the sum below 160.
        std::vector<std::jthread> readers;
        for (int i = 0; i < 8; ++i) {
            readers.emplace_back([&] {
                for (int j = 0; j < 20; ++j) {
                    if (bundle->DecodePicture(*bundle->Find(kButton)) &&
                        *bundle->Read(*bundle->Find(kTable)) == kTableText) {
                        ++good;
                    }
                }
            });
        }
    }
    EXPECT_EQ(good, 8 * 20);
}

// Zip numbers have their lowest byte first, so the loop starts at the last: bytes 34 12 in hex
// give 0x1234. The cast keeps a byte above 0x7f from being extended with its sign.
std::uint32_t Little(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Where the local header of `entry` begins.
std::size_t LocalHeader(std::string_view archive, std::string_view entry) {
    for (std::size_t at = archive.find("PK\x03\x04"); at != std::string::npos;
         at = archive.find("PK\x03\x04", at + 1)) {
        // The fixed part of a local header is 30 bytes long and the entry's name follows it. The
        // signature may also turn up inside data, so the name has to match as well.
        if (archive.substr(at + 30, entry.size()) == entry) return at;
    }
    return std::string::npos;
}

// Flips a byte in the middle of an entry's data.
std::string WithDamagedData(std::string archive, std::string_view entry) {
    const std::size_t header = LocalHeader(archive, entry);
    // The data follows the fixed 30 bytes, the name and the extra field, whose lengths stand at
    // offsets 26 and 28.
    const std::size_t data = header + 30 + Little(archive, header + 26, 2) + Little(archive, header + 28, 2);
    // Offset 18 holds the compressed size, so half of it lands in the middle of the data. XOR with
    // a value other than zero is sure to change the byte.
    archive[data + Little(archive, header + 18, 4) / 2] ^= 0x55;
    return archive;
}

// Rewrites an entry's size in its local and central headers, as a hostile archive could. The central header is the
// last place that names the entry.
std::string WithClaimedSize(std::string archive, std::string_view entry, std::uint32_t size) {
    // The uncompressed size is at offset 22 of the local header and at 24 of the central one. The
    // central header has 46 fixed bytes before the name, hence the step back from the last match.
    for (const std::size_t at : {LocalHeader(archive, entry) + 22, archive.rfind(entry) - 46 + 24}) {
        for (int i = 0; i < 4; ++i) archive[at + i] = static_cast<char>(size >> (8 * i));
    }
    return archive;
}

TEST_F(BundleTest, DamagedOrHostileArchivesAreErrors) {
    const std::string good = ReadFile(WriteMainBundle());
    std::string renamed = good;
    // The new name has the same length, so the offsets in the archive stay right. It no longer
    // matches the search, so the loop moves on although it starts again from the same place.
    for (auto at = renamed.find("Characters.csv"); at != std::string::npos; at = renamed.find("Characters.csv", at)) {
        renamed.replace(at, 14, "Characters.txt");
    }
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not an archive", "PK but nothing else"},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"cut before its end record", good.substr(0, good.size() - 4)},
        {"entry named in the manifest missing", renamed},
        {"entry claiming 2 GB", WithClaimedSize(good, kTable, 0x7fffffff)},
        {"damaged manifest", WithDamagedData(good, kManifestEntry)},
    };
    // For these cases the opening itself must fail, before an asset is asked for.
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(Bundle::OpenBytes(bytes)) << name;

    // A stored entry and a deflated one, each with a byte of its data changed.
    for (const std::string_view entry : {kTable, kButton}) {
        const auto damaged = Bundle::OpenBytes(WithDamagedData(good, entry));
        // Damage in an asset's data does not keep the bundle from opening; it shows when that
        // asset is read. The error names the bundle and the path, so the bad asset can be found.
        ASSERT_TRUE(damaged) << damaged.ErrorMessage();
        const auto read = (*damaged)->Read(*(*damaged)->Find(entry));
        ASSERT_FALSE(read) << entry;
        EXPECT_THAT(read.ErrorMessage(), testing::HasSubstr("abc_main: " + std::string(entry)));
    }
}

TEST_F(BundleTest, AManifestThatLiesAboutASpritesSizeGivesAnError) {
    // The manifest claims a stored part of 4 x 4, while the picture in the entry is 6 x 5. Both
    // are well formed, so the contradiction shows only on decoding.
    const auto bundle = Open(WriteMainBundle({10, 10, {0, 0, 4, 4}}));
    ASSERT_TRUE(bundle);
    const auto picture = bundle->DecodePicture(*bundle->Find(kButton));
    ASSERT_FALSE(picture);
    EXPECT_THAT(picture.ErrorMessage(), testing::HasSubstr("abc_main: Assets/Resources/Abc/Main/ButtonChoice1.png"));
}

TEST(BundleManifest, OnlyWellFormedManifestsAreRead) {
    // 4294967295 is the largest version that fits in 32 bits; one more is among the refused cases
    // below.
    const Manifest manifest{"abc_1_1", 4294967295u, {PictureAsset(kButton, kButtonInfo)}};
    const auto again = ParseManifest(ManifestToJson(manifest));
    ASSERT_TRUE(again) << again.ErrorMessage();
    EXPECT_EQ(again->name, "abc_1_1");
    EXPECT_EQ(again->version, 4294967295u);
    ASSERT_EQ(again->assets.size(), 1u);
    EXPECT_EQ(again->assets[0].picture, kButtonInfo);
    EXPECT_EQ(again->assets[0].entry, std::string(kButton) + ".qoi");

    const auto asset = [](std::string_view fields) {
        return std::string(R"({"name": "a", "version": 1, "assets": [)") + std::string(fields) + "]}";
    };
    // Lacks both size and stored part, so each case adds its own. In the 4 x 4 picture a part at x
    // 2 with width 3 would end at 5, outside it.
    const std::string picture = R"("path": "a.png", "entry": "a.qoi", "kind": "picture")";
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{"},
        {"a list", "[]"},
        {"no name", R"({"version": 1, "assets": []})"},
        {"negative version", R"({"name": "a", "version": -1, "assets": []})"},
        {"version above 32 bits", R"({"name": "a", "version": 4294967296, "assets": []})"},
        {"fractional version", R"({"name": "a", "version": 1.5, "assets": []})"},
        {"no assets", R"({"name": "a", "version": 1})"},
        {"unknown kind", asset(R"({"path": "a", "entry": "a", "kind": "shader"})")},
        {"picture without size", asset("{" + picture + R"(, "stored": [0, 0, 1, 1]})")},
        {"stored part outside", asset("{" + picture + R"(, "size": [4, 4], "stored": [2, 2, 3, 1]})")},
        {"empty stored part", asset("{" + picture + R"(, "size": [4, 4], "stored": [0, 0, 0, 1]})")},
        {"huge size", asset("{" + picture + R"(, "size": [99999, 4], "stored": [0, 0, 1, 1]})")},
        {"a path twice in two cases",
         asset(R"({"path": "A.csv", "entry": "1", "kind": "text"}, {"path": "a.CSV", "entry": "2", "kind": "text"})")},
        {"an entry twice",
         asset(R"({"path": "a.csv", "entry": "1", "kind": "text"}, {"path": "b.csv", "entry": "1", "kind": "text"})")},
    };
    // Each text breaks one rule, and the case's name is printed if it is accepted. Paths that
    // differ only in case count as the same, because lookup ignores case.
    for (const auto& [name, json] : cases) EXPECT_FALSE(ParseManifest(json)) << name;
}

}  // namespace
}  // namespace velmora::media
