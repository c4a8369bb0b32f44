#include "platform/system/data_folders.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/device_id.h"
#include "platform/system/log.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for as long as it lives.
class Variable {
public:
    Variable(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~Variable() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _old;
};

class DataFoldersTest : public testing::Test {
protected:
    DataFoldersTest() {
        std::string pattern = (fs::temp_directory_path() / "velmora-folders-XXXXXX").string();
        _folder = ::mkdtemp(pattern.data());
        log::Redirect([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~DataFoldersTest() override {
        log::Redirect(nullptr);
        fs::remove_all(_folder);
    }

    const fs::path& Folder() const { return _folder; }

    std::vector<std::string> lines;

private:
    fs::path _folder;
};

unsigned Mode(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

std::string Contents(const fs::path& file) {
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), {}};
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

TEST_F(DataFoldersTest, FoldersFollowTheXdgVariablesOrHome) {
    const Variable home("HOME", (Folder() / "home").c_str());
    struct Case {
        const char* variable;
        fs::path (*folder)();
        const char* belowHome;
    };
    const Case cases[] = {{"XDG_CONFIG_HOME", data_folders::Config, ".config"},
                          {"XDG_DATA_HOME", data_folders::Data, ".local/share"},
                          {"XDG_CACHE_HOME", data_folders::Cache, ".cache"}};
    for (const auto& [variable, folder, belowHome] : cases) {
        {
            const Variable set(variable, (Folder() / variable).c_str());
            EXPECT_EQ(folder(), Folder() / variable / "velmora");
        }
        {
            const Variable relative(variable, "relative/path");
            EXPECT_EQ(folder(), Folder() / "home" / belowHome / "velmora") << variable;
        }
        const Variable unset(variable, nullptr);
        const fs::path made = folder();
        EXPECT_EQ(made, Folder() / "home" / belowHome / "velmora") << variable;
        EXPECT_TRUE(fs::is_directory(made));
        EXPECT_EQ(Mode(made), 0700u) << variable;
    }
    EXPECT_THAT(lines, testing::IsEmpty());
}

TEST_F(DataFoldersTest, ReplacedFilesHaveTheirAccessAndNoLeftovers) {
    const fs::path secret = Folder() / "secret";
    const fs::path plain = Folder() / "plain";
    EXPECT_TRUE(data_folders::ReplaceFile(secret, "one", data_folders::Access::kOwnerOnly));
    EXPECT_TRUE(data_folders::ReplaceFile(secret, "two", data_folders::Access::kOwnerOnly));
    EXPECT_TRUE(data_folders::ReplaceFile(plain, "", data_folders::Access::kOwnerAndOthers));
    EXPECT_EQ(Contents(secret), "two");
    EXPECT_EQ(Mode(secret), 0600u);
    EXPECT_EQ(Mode(plain), 0644u);
    EXPECT_THAT(Entries(Folder()), testing::UnorderedElementsAre("secret", "plain"));
    EXPECT_THAT(lines, testing::IsEmpty());
}

TEST_F(DataFoldersTest, AFailedReplaceKeepsTheOldFileAndSaysWhy) {
    const fs::path taken = Folder() / "taken";
    fs::create_directories(taken / "inside");
    EXPECT_FALSE(data_folders::ReplaceFile(taken, "new", data_folders::Access::kOwnerAndOthers));
    EXPECT_FALSE(data_folders::ReplaceFile(Folder() / "missing" / "file", "new", data_folders::Access::kOwnerOnly));
    EXPECT_THAT(lines, testing::ElementsAre(testing::HasSubstr("taken: rename failed"),
                                            testing::HasSubstr("missing/file: creating a temporary file failed")));
    EXPECT_THAT(Entries(Folder()), testing::ElementsAre("taken"));
    EXPECT_TRUE(fs::is_directory(taken / "inside"));
}

TEST_F(DataFoldersTest, TheDeviceIdIsMadeOnceAndKeptPrivately) {
    const std::string id = device_id::Get(Folder());
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(device_id::Get(Folder()), id);
    EXPECT_EQ(Mode(Folder() / "device_id"), 0600u);
    EXPECT_NE(device_id::Get(Folder() / "home"), id) << "another device, even with its folder missing";
    EXPECT_THAT(lines, testing::ElementsAre(testing::HasSubstr("creating a temporary file failed")));

    lines.clear();
    std::ofstream(Folder() / "device_id") << "unknown\n";
    const std::string replaced = device_id::Get(Folder());
    EXPECT_THAT(replaced, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(device_id::Get(Folder()), replaced);
    EXPECT_THAT(lines, testing::ElementsAre(testing::HasSubstr("device_id: not a device id")));
}

}  // namespace
}  // namespace velmora
