#include <gmock/gmock.h>

#include "../story_fixture.h"
#include "core/events_manager.h"
#include "platform/ui/sprite.h"
#include "story/view/bundle_operations.h"

namespace velmora {
namespace {

using story_test::TestBundle;

constexpr const char* kEpisode1 = "Assets/Resources/Maris/Season_1/Seria_1";
constexpr const char* kEpisode2 = "Assets/Resources/Maris/Season_1/Seria_2";

std::string Path(const char* root, const std::string& name) {
    return root + name;
}

std::string In(const char* bundle, const char* root, const std::string& name) {
    return bundle + (":" + Path(root, name));
}

// The bundle and the path of the asset that the query found, or "" for none.
std::string Found(std::string_view name) {
    const media::BundleFile file = Events_Manager::OnSearchFileInBundle(name);
    return file ? file.bundle->Name() + ":" + file.asset->path : "";
}

int SpriteWidth(std::string_view name) {
    const auto sprite = Events_Manager::OnSearchSpriteInBundle(name);
    return sprite ? sprite->width : 0;
}

class BundleOperationsTest : public story_test::StoryTest {
protected:
    void StartLookup() { engine::Stage::Get().Create("BundleOperations").Add<BundleOperations>(); }
};

TEST_F(BundleOperationsTest, TheEpisodesOwnBundleComesFirstThenEachBundleByItsName) {
    // The player stands in episode 1 while the list ends with the bundle of episode 2, as after a restore.
    LoadResources::BundleResources = {
        TestBundle("maris_main").Text(Path(kEpisode1, "/Music/main.ogg"), "main").Finish(),
        TestBundle("maris_1_1")
            .Text(Path(kEpisode1, "/Music/1.ogg"), "in 1")
            .Text(Path(kEpisode1, "/Music/2.ogg"), "in 1")
            .Finish(),
        TestBundle("maris_1_2")
            .Text(Path(kEpisode1, "/Music/2.ogg"), "in 2 under the record's episode")
            .Text(Path(kEpisode2, "/Music/2.ogg"), "in 2 under its own name")
            .Text(Path(kEpisode2, "/Music/3.ogg"), "in 2 under its own name")
            .Finish(),
    };
    StartLookup();
    Data_Main::CurrentHistory().CurrentSeria = 2;  // read once, when the scene opened

    const struct {
        const char* name;
        std::string found;
    } cases[] = {
        {"/Music/2.ogg", In("maris_1_2", kEpisode1, "/Music/2.ogg")},  // the last bundle, the record's episode
        {"/Music/1.ogg", In("maris_1_1", kEpisode1, "/Music/1.ogg")},  // an earlier bundle, by its name
        {"/Music/3.ogg", In("maris_1_2", kEpisode2, "/Music/3.ogg")},  // the last bundle again, by its name
        {"/MUSIC/3.OGG", In("maris_1_2", kEpisode2, "/Music/3.ogg")},
        {"/Music/main.ogg", ""},  // the main bundle is not searched beside episode bundles
        {"/Music/4.ogg", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Found(c.name), c.found) << c.name;
}

TEST_F(BundleOperationsTest, TheMainBundleIsSearchedOnlyWhenItIsAlone) {
    LoadResources::BundleResources = {TestBundle("maris_main").Text(Path(kEpisode1, "/Music/1.ogg"), "").Finish()};
    StartLookup();
    EXPECT_EQ(Found("/Music/1.ogg"), In("maris_main", kEpisode1, "/Music/1.ogg"));
    LoadResources::BundleResources.clear();
    EXPECT_EQ(Found("/Music/1.ogg"), "") << "nothing downloaded";
}

TEST_F(BundleOperationsTest, ParameterFoldersAreMatchedAgainstTheLastBundleOnly) {
    LoadResources::BundleResources = {
        TestBundle("maris_main").Finish(),
        TestBundle("maris_1_0").Picture(Path(kEpisode1, "/Backgrounds/Hall/types_1/light_2.jpg"), 7, 7).Finish(),
        TestBundle("maris_1_1")
            .Picture(Path(kEpisode1, "/Backgrounds/Room/types_1/hair_2.jpg"), 3, 3)
            .Picture(Path(kEpisode1, "/Backgrounds/Room/types_1_2/hair_3_4.jpg"), 5, 5)
            .Picture(Path(kEpisode1, "/Images/4_2.png"), 2, 2)
            .Picture(Path(kEpisode1, "/Backgrounds/Pier.jpg"), 9, 9)
            .Finish(),
    };
    StartLookup();

    const struct {
        const char* name;
        int width;
    } cases[] = {
        {"/Backgrounds/Room/Types_2/hair_3.jpg", 5},
        {"/Backgrounds/Room/types_1/hair_2.jpg", 3},
        {"/Backgrounds/Room/types_1/hair_4.jpg", 5},  // the first candidate lacks the value, a later one has it
        {"/Backgrounds/Room/types_3/hair_3.jpg", 0},
        {"/Images/4_2.png", 2},  // a folder and a file: only lower-cased
        {"/Backgrounds/Pier.jpg", 9},
        // Its picture lies in another episode bundle, so the bare prefix is looked up and finds nothing.
        {"/Backgrounds/Hall/types_1/light_2.jpg", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SpriteWidth(c.name), c.width) << c.name;
}

TEST_F(BundleOperationsTest, NobodyAnswersOnceTheLookupIsGone) {
    LoadResources::BundleResources = {TestBundle("maris_main").Text(Path(kEpisode1, "/Music/1.ogg"), "").Finish()};
    engine::Object& lookup = engine::Stage::Get().Create("BundleOperations");
    lookup.Add<BundleOperations>();
    EXPECT_NE(Found("/Music/1.ogg"), "");
    lookup.Destroy();
    engine::Stage::Get().Settle();
    EXPECT_EQ(Found("/Music/1.ogg"), "");
}

}  // namespace
}  // namespace velmora
