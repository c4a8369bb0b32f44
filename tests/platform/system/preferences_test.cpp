#include "platform/system/preferences.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system/log.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public testing::Test {
protected:
    PreferencesTest() {
        std::string pattern = (fs::temp_directory_path() / "velmora-preferences-XXXXXX").string();
        _folder = ::mkdtemp(pattern.data());
        log::Redirect([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~PreferencesTest() override {
        log::Redirect(nullptr);
        fs::remove_all(_folder);
    }

    const fs::path& Folder() const { return _folder; }
    fs::path File() const { return _folder / "preferences.txt"; }

    void Write(std::string_view contents) const { std::ofstream(File(), std::ios::binary) << contents; }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_folder)) names.push_back(entry.path().filename().string());
        return names;
    }

    std::vector<std::string> lines;

private:
    fs::path _folder;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    {
        Preferences preferences(Folder());
        preferences.SetInt("Music", 1);
        preferences.SetInt("Sound", -7);
        preferences.SetString("Payment", "true");
        preferences.SetString("odd\tkey\\", "two\nlines\r\tand \\n");
        preferences.SetInt("Gone", 5);
        preferences.DeleteKey("Gone");
        preferences.SetInt("Sound", 0);
    }
    const Preferences preferences(Folder());
    EXPECT_EQ(preferences.GetInt("Music"), 1);
    EXPECT_EQ(preferences.GetInt("Sound", 3), 0);
    EXPECT_EQ(preferences.GetString("Payment"), "true");
    EXPECT_EQ(preferences.GetString("odd\tkey\\"), "two\nlines\r\tand \\n");
    EXPECT_FALSE(preferences.HasKey("Gone"));
    EXPECT_THAT(lines, testing::IsEmpty());
}

TEST_F(PreferencesTest, MissingKeysAndOtherKindsGiveTheFallback) {
    Preferences preferences(Folder());
    preferences.SetString("Payment", "false");
    preferences.SetInt("Push", 1);
    EXPECT_FALSE(preferences.HasKey("Music"));
    EXPECT_EQ(preferences.GetInt("Music"), 0);
    EXPECT_EQ(preferences.GetInt("Music", 1), 1);
    EXPECT_EQ(preferences.GetString("Music"), "");
    EXPECT_TRUE(preferences.HasKey("Payment"));
    EXPECT_EQ(preferences.GetInt("Payment", 9), 9);
    EXPECT_EQ(preferences.GetString("Push", "none"), "none");
    preferences.DeleteKey("Music");
    EXPECT_THAT(lines, testing::IsEmpty());
}

TEST_F(PreferencesTest, SavingReplacesTheFileAndLeavesNothingElse) {
    EXPECT_THAT(Entries(), testing::IsEmpty()) << "reading alone writes nothing";
    Preferences preferences(Folder());
    for (int value = 0; value < 5; ++value) preferences.SetInt("Music", value);
    EXPECT_TRUE(preferences.Save());
    EXPECT_THAT(Entries(), testing::ElementsAre("preferences.txt"));
    struct stat status {};
    ASSERT_EQ(::stat(File().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST_F(PreferencesTest, ADamagedFileIsLoggedOnceAndReadAsEmpty) {
    const std::pair<const char*, const char*> cases[] = {
        {"\x89PNG\r\n", "preferences.txt:1: not a preferences file"},
        {"", "preferences.txt:1: not a preferences file"},
        {"velmora preferences 1\nint\tMusic\t1\nint\tSound\n", "preferences.txt:3: not a kind"},
        {"velmora preferences 1\nint\tMusic\tone\n", "preferences.txt:2: \"one\" is not a whole number"},
        {"velmora preferences 1\nfloat\tMusic\t1\n", "preferences.txt:2: no kind of value named \"float\""},
        {"velmora preferences 1\nstring\tMusic\tbad\\q\n", "preferences.txt:2: not a kind"},
    };
    for (const auto& [contents, message] : cases) {
        Write(contents);
        lines.clear();
        Preferences preferences(Folder());
        EXPECT_FALSE(preferences.HasKey("Music")) << message;
        EXPECT_THAT(lines, testing::ElementsAre(testing::HasSubstr(message)));

        preferences.SetInt("Sound", 1);
        EXPECT_EQ(Preferences(Folder()).GetInt("Sound"), 1) << "the next change replaces the damaged file";
    }
}

}  // namespace
}  // namespace velmora
