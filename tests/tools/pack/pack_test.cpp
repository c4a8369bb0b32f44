/*
 * Runs the packer as a separate program over a small story tree in a temporary folder, then opens
 * what it wrote with the media readers. SetUp lays out the sources, Pack runs the program, and
 * Snapshot and Catalogue capture its output for comparing runs. The tests cover the contents,
 * which files a second run may touch, and that a refused source leaves the earlier output as it
 * was.
 */
#include <gmock/gmock.h>

#include <sys/wait.h>

#include <map>

#include "../../platform/media/sample_pictures.h"
#include "../../platform/media/temporary_folder.h"
#include "platform/media/bundle.h"
#include "platform/media/resources.h"
#include "platform/text/strings.h"

namespace velmora::pack {
namespace {

namespace fs = std::filesystem;
using media::Bundle;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Each season is given three episodes, of which two and one are ready. The HistoryID appears in
// lower case in bundle names, as in abc_main, but as written in asset paths.
constexpr std::string_view kDescriptor =
    R"({"HistoryID": "Abc", "SeasonCount": 2, "SeriesInSeason": [3, 3], "SeriesReady": [2, 1]})";
constexpr const char* kTables[] = {"Characters.csv", "PlayerLayers.csv", "NPCLayers.csv", "Types.csv"};

class PackTest : public testing::Test {
protected:
    void SetUp() override {
        WriteStory("1/App/HistoryData.json", kDescriptor);
        WriteStory("1/App/Stats.txt", "chrm;Обаяние\n");
        WriteStory("1/App/Stats/1.png", media::samples::kHalfRedAndBluePng);
        // The tables share one row, since the tests check that the bytes arrive and not what they
        // mean.
        for (const char* table : kTables) WriteStory(std::string("1/Main/") + table, "0;0;player;Ann\n");
        WriteStory("1/Main/ButtonChoice1.png", media::samples::kHalfRedAndBluePng);
        WriteStory("1/Main/Player/hair/1.png", media::samples::kMarginsPng);
        WriteStory("1/Main/EndScreen/EndScreen.jpg", media::samples::kGreyJpeg);
        // Season 2 episode 2 is made but not yet released.
        for (const char* episode : {"Season_1/Seria_1", "Season_1/Seria_2", "Season_2/Seria_1", "Season_2/Seria_2"}) {
            // The script carries its own episode's name, so a bundle holding the wrong episode's
            // script would be noticed.
            WriteStory(std::string("1/") + episode + "/Script.csv", std::string("0;;Room;;;;;;") + episode + "\n");
            WriteStory(std::string("1/") + episode + "/Backgrounds/Room.jpg", media::samples::kGreyJpeg);
        }
        WriteFile(_folder / "assets/Music/MainMenu.ogg", "OggS");
        WriteFile(_folder / "assets/User.txt", "Условия");
        WriteFile(_folder / "assets/Sprites/Items/Item_Feather.png", media::samples::kMarginsPng);
    }

    void WriteStory(const std::string& path, std::string_view bytes) {
        WriteFile(_folder / ("stories/" + path), bytes);
    }

    // Returns the program's exit code, or -1 if it did not end normally, for instance through a
    // signal. The error output is written afresh on each run, so Errors speaks of the latest run
    // alone.
    int Pack(const std::string& options = "") {
        const std::string command = std::string(VELMORA_PACK_PROGRAM) + " --stories " + (_folder / "stories").string() +
                                    " --assets " + (_folder / "assets").string() + " --output " + Output().string() +
                                    " " + options + " > /dev/null 2> " + (_folder / "errors.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Errors() const { return ReadFile(_folder / "errors.txt"); }
    fs::path Output() const { return _folder / "out"; }
    fs::path Android() const { return Output() / "Work/Android"; }

    // On failure it records the reader's message and returns null, so the caller must still check
    // before using the bundle.
    std::shared_ptr<const Bundle> OpenBundle(const std::string& name) const {
        auto bundle = Bundle::OpenFile(Android() / name);
        EXPECT_TRUE(bundle) << bundle.ErrorMessage();
        return bundle ? *bundle : nullptr;
    }

    // Every file of the output with its bytes and time of change.
    std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot() const {
        // The time of change is kept with the bytes, so a file written again with the same content
        // also counts as a difference. Paths are relative to the output, as in
        // "Work/Android/abc_main".
        std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
        for (const auto& entry : fs::recursive_directory_iterator(Output())) {
            if (entry.is_regular_file()) {
                files[fs::relative(entry.path(), Output()).string()] = {ReadFile(entry.path()),
                                                                        entry.last_write_time()};
            }
        }
        return files;
    }

    std::map<std::string, std::string> Catalogue() const {
        std::map<std::string, std::string> versions;
        for (const std::string& line : text::Split(ReadFile(Android() / "BundlesInfo.txt"), '\n')) {
            // Each line is a name and a version split by "!". The piece after the last line break
            // is empty and is skipped.
            if (!line.empty())
                versions[std::string(text::Piece(line, '!', 0))] = std::string(text::Piece(line, '!', 1));
        }
        return versions;
    }

    testing_support::TemporaryFolder _folder;
};

TEST_F(PackTest, StoriesBecomeBundlesWithTheirListAndCatalogue) {
    ASSERT_EQ(Pack(), 0) << Errors();

    const auto catalogue = Catalogue();
    // The map is sorted by name, which fixes the order expected here. Season 2 episode 2 gets a
    // bundle although it is not released; it is merely missing from the HistoryData_1 list below.
    EXPECT_THAT(catalogue,
                testing::ElementsAre(testing::Key("abc_1_1"), testing::Key("abc_1_2"), testing::Key("abc_2_1"),
                                     testing::Key("abc_2_2"), testing::Key("abc_main")));
    for (const auto& [name, version] : catalogue) {
        const auto bundle = OpenBundle(name);
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->Name(), name);
        // The version in the catalogue must equal the one stored inside the bundle.
        EXPECT_EQ(std::to_string(bundle->Version()), version) << name;
    }
    EXPECT_EQ(ReadFile(Android() / "HistoryData_1"), "main,1_2\nmain,2_1\n");

    const auto main = OpenBundle("abc_main");
    const media::Asset* button = main->FindByFileName("ButtonChoice1.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->path, "Assets/Resources/Abc/Main/ButtonChoice1.png");
    // Find takes the path in any case; AssetPaths gives it in lower case, while the asset's own
    // path keeps the original spelling.
    EXPECT_EQ(*main->Read(*main->Find("assets/resources/abc/main/characters.csv")), "0;0;player;Ann\n");
    EXPECT_THAT(main->AssetPaths(), testing::Contains("assets/resources/abc/main/endscreen/endscreen.jpg"));

    const media::Asset* hair = main->Find("Assets/Resources/Abc/Main/Player/hair/1.png");
    ASSERT_NE(hair, nullptr);
    // The canvas stays 6 × 5, but just the 3 × 2 part starting at (1, 1) is stored; the empty
    // margins are cut away.
    EXPECT_EQ(hair->picture, (media::PictureInfo{6, 5, {1, 1, 3, 2}}));
    const auto layer = main->DecodePicture(*hair);
    ASSERT_TRUE(layer) << layer.ErrorMessage();
    // Pixels are addressed within the stored part: (0, 0) is canvas point (1, 1), and (2, 1), the
    // last one stored, is canvas point (3, 2).
    EXPECT_THAT(std::vector<int>(layer->Pixel(0, 0), layer->Pixel(0, 0) + 4), testing::ElementsAre(80, 40, 20, 102));
    EXPECT_THAT(std::vector<int>(layer->Pixel(2, 1), layer->Pixel(2, 1) + 4), testing::ElementsAre(10, 20, 30, 255));

    const auto background = main->DecodePicture(*main->Find("Assets/Resources/Abc/Main/EndScreen/EndScreen.jpg"));
    ASSERT_TRUE(background) << background.ErrorMessage();
    // The JPEG has no margins to cut, so the stored part is the whole picture.
    EXPECT_EQ(background->info, (media::PictureInfo{8, 4, {0, 0, 8, 4}}));

    const auto episode = OpenBundle("abc_1_2");
    const media::Asset* script = episode->Find("Assets/Resources/Abc/Season_1/Seria_2/Script.csv");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(*episode->Read(*script), "0;;Room;;;;;;Season_1/Seria_2\n");
    EXPECT_NE(episode->Find("Assets/Resources/Abc/Season_1/Seria_2/Backgrounds/Room.jpg"), nullptr);
}

// The App folder of story 1 appears under "Story_1/", and names are looked up without their
// extension. Pictures keep the same margin trimming as in the bundles.
TEST_F(PackTest, BuiltInResourcesHoldTheAssetsAndEachStorysAppFolder) {
    ASSERT_EQ(Pack(), 0) << Errors();
    const auto resources = media::Resources::Open(Output());
    ASSERT_TRUE(resources) << resources.ErrorMessage();
    EXPECT_EQ(resources->Text("Story_1/Stats"), "chrm;Обаяние\n");
    EXPECT_THAT(resources->Text("Story_1/HistoryData").value_or(""), testing::HasSubstr("\"Abc\""));
    EXPECT_EQ(resources->Text("User"), "Условия");
    EXPECT_EQ(resources->Bytes("Music/MainMenu"), "OggS");
    const auto feather = resources->DecodePicture("Sprites/Items/Item_Feather");
    ASSERT_TRUE(feather) << feather.ErrorMessage();
    EXPECT_EQ(feather->info, (media::PictureInfo{6, 5, {1, 1, 3, 2}}));
    EXPECT_TRUE(resources->DecodePicture("Story_1/Stats/1"));
}

TEST_F(PackTest, VersionsFollowTheContentAndUnchangedFilesAreLeftAlone) {
    ASSERT_EQ(Pack(), 0) << Errors();
    const auto first = Snapshot();
    const auto versions = Catalogue();
    ASSERT_EQ(Pack(), 0) << Errors();
    // Equal times of change as well as bytes: a second run over the same sources must write to
    // none of the files.
    EXPECT_EQ(Snapshot(), first);

    // The overlay repeats the layout of the stories folder and replaces this one script.
    WriteFile(_folder / "overlay/1/Season_1/Seria_2/Script.csv", "0;;Room;;;;;;Changed\n");
    ASSERT_EQ(Pack("--overlay " + (_folder / "overlay").string()), 0) << Errors();
    auto changed = Catalogue();
    EXPECT_NE(changed["abc_1_2"], versions.at("abc_1_2"));
    // With the old version put back for the changed episode, a single comparison shows that no
    // other bundle's version moved.
    changed["abc_1_2"] = versions.at("abc_1_2");
    EXPECT_EQ(changed, versions);
    const auto episode = OpenBundle("abc_1_2");
    EXPECT_EQ(*episode->Read(*episode->Find("Assets/Resources/Abc/Season_1/Seria_2/Script.csv")),
              "0;;Room;;;;;;Changed\n");
    // The background still comes from the stories folder, so an overlay works file by file and
    // doesn't replace the whole episode.
    EXPECT_EQ(*episode->Read(*episode->Find("Assets/Resources/Abc/Season_1/Seria_2/Backgrounds/Room.jpg")),
              media::samples::kGreyJpeg);
    // Compared with its time of change: a bundle whose content stayed the same is not even
    // rewritten.
    EXPECT_EQ(Snapshot().at("Work/Android/abc_main"), first.at("Work/Android/abc_main"));

    // Without the overlay the content is the first again, and so are the versions; a removed episode goes.
    fs::remove_all(_folder / "stories/1/Season_2/Seria_2");
    ASSERT_EQ(Pack(), 0) << Errors();
    auto expected = versions;
    expected.erase("abc_2_2");
    EXPECT_EQ(Catalogue(), expected);
    // An episode that is gone must leave no bundle behind, besides losing its line in the
    // catalogue.
    EXPECT_FALSE(fs::exists(Android() / "abc_2_2"));
}

TEST_F(PackTest, AMissingOrDamagedSourceIsRefusedAndTheEarlierOutputStaysWhole) {
    ASSERT_EQ(Pack(), 0) << Errors();
    const auto before = Snapshot();

    // One of each kind of required file: the descriptor, the stats, an episode's script and, added
    // below, the four tables.
    std::vector<std::string> missing = {"1/App/HistoryData.json", "1/App/Stats.txt", "1/Season_2/Seria_1/Script.csv"};
    for (const char* table : kTables) missing.push_back(std::string("1/Main/") + table);
    const std::pair<std::string, std::string> damaged[] = {
        {"1/Main/Player/hair/1.png", "not a picture"},
        {"1/App/HistoryData.json", R"({"HistoryID": "Abc", "SeasonCount": 2, "SeriesReady": [2]})"},
    };

    // A changed script that a careless packer would write before it found the fault.
    WriteStory("1/Season_1/Seria_1/Script.csv", "0;;Room;;;;;;Changed\n");
    for (const std::string& path : missing) {
        const fs::path file = _folder / ("stories/" + path);
        const std::string bytes = ReadFile(file);
        fs::remove(file);
        EXPECT_NE(Pack(), 0) << path;
        // The message must name the file at fault by its full path, so that whoever runs the
        // packer can find it.
        EXPECT_THAT(Errors(), testing::HasSubstr(file.string())) << path;
        // The changed script is waiting to be packed during each failing run, so an equal snapshot
        // shows that nothing is written until the sources have been checked.
        EXPECT_EQ(Snapshot(), before) << path;
        // Put back before the next round, so that each run fails for its own file and no other.
        WriteFile(file, bytes);
    }
    for (const auto& [path, bytes] : damaged) {
        const fs::path file = _folder / ("stories/" + path);
        const std::string good = ReadFile(file);
        WriteFile(file, bytes);
        EXPECT_NE(Pack(), 0) << path;
        EXPECT_THAT(Errors(), testing::HasSubstr(file.string())) << path;
        EXPECT_EQ(Snapshot(), before) << path;
        WriteFile(file, good);
    }
}

}  // namespace
}  // namespace velmora::pack
