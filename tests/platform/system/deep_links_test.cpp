#include "platform/system/deep_links.h"

#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/log.h"
#include "platform/system/main_thread.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr char kLink[] = "vk51900001://vk.velmora/auth?code=c0de-SECRET&state=ab12cd34&device_id=d3v1ce";

unsigned Mode(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// Each test has a runtime folder of its own, standing for the user's $XDG_RUNTIME_DIR.
class DeepLinksTest : public testing::Test {
protected:
    DeepLinksTest() {
        std::string pattern = (fs::temp_directory_path() / "velmora-links-XXXXXX").string();
        _runtime = ::mkdtemp(pattern.data());
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) _oldRuntime = old;
        ::setenv("XDG_RUNTIME_DIR", _runtime.c_str(), 1);
        _activated = deep_links::Activated().Subscribe([this](const std::string& link) {
            EXPECT_EQ(std::this_thread::get_id(), _mainThread);
            received.push_back(link);
        });
        log::Redirect([this](log::Level, std::string_view line) { logLines.emplace_back(line); });
    }
    ~DeepLinksTest() override {
        log::Redirect(nullptr);
        _oldRuntime.empty() ? ::unsetenv("XDG_RUNTIME_DIR") : ::setenv("XDG_RUNTIME_DIR", _oldRuntime.c_str(), 1);
        fs::remove_all(_runtime);
    }

    fs::path Folder() const { return _runtime / "velmora"; }
    fs::path Socket() const { return Folder() / "links"; }

    // Runs what the listener posted until `count` links have come, or two seconds have gone by.
    void WaitForLinks(std::size_t count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (received.size() < count && std::chrono::steady_clock::now() < end) {
            main_thread::RunPosted();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Writes `bytes` to the socket as a later launch would, but without its checks.
    void SendRaw(const std::string& bytes) {
        const int connection = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, Socket().c_str());
        ASSERT_EQ(::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::write(connection, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(connection);
    }

    std::vector<std::string> received;
    std::vector<std::string> logLines;

private:
    fs::path _runtime;
    std::string _oldRuntime;
    std::thread::id _mainThread = std::this_thread::get_id();
    Subscription _activated;
};

TEST_F(DeepLinksTest, ALinkHandedOverIsRaisedOnTheMainThreadAndLoggedWithoutItsQuery) {
    const auto listener = deep_links::Listen();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(Mode(Folder()), 0700u);
    EXPECT_EQ(Mode(Socket()), 0600u);

    EXPECT_TRUE(deep_links::HandOver(kLink));
    EXPECT_TRUE(deep_links::HandOver("local.velmora.game:/oauth2redirect?code=g00gle&state=s"));
    WaitForLinks(2);
    EXPECT_THAT(received, ElementsAre(kLink, "local.velmora.game:/oauth2redirect?code=g00gle&state=s"));

    EXPECT_THAT(logLines, testing::Contains(HasSubstr("vk51900001://vk.velmora")));
    for (const std::string& line : logLines) {
        EXPECT_THAT(line, Not(HasSubstr("SECRET")));
        EXPECT_THAT(line, Not(HasSubstr("g00gle")));
        EXPECT_THAT(line, Not(HasSubstr("d3v1ce")));
    }
}

TEST_F(DeepLinksTest, OnlyOneLaunchListensAtATime) {
    EXPECT_FALSE(deep_links::HandOver(kLink)) << "no one listens yet";
    auto first = deep_links::Listen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(deep_links::Listen(), nullptr);
    EXPECT_TRUE(fs::exists(Socket())) << "the refused second listener leaves the first one's socket alone";

    first.reset();
    EXPECT_FALSE(fs::exists(Socket()));
    EXPECT_FALSE(deep_links::HandOver(kLink));
    EXPECT_NE(deep_links::Listen(), nullptr);
}

// A game opened while another runs takes the links over once that one has ended.
TEST_F(DeepLinksTest, ALaunchThatFindsTheSocketTakenListensOnceTheOtherHasEnded) {
    auto first = deep_links::Listen();
    ASSERT_NE(first, nullptr);
    const auto second = deep_links::ListenWhenFree();
    ASSERT_NE(second, nullptr);
    first.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!deep_links::HandOver(kLink) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    WaitForLinks(1);
    EXPECT_THAT(received, ElementsAre(kLink));
    EXPECT_EQ(deep_links::Listen(), nullptr) << "the waiting launch holds it now";
}

TEST_F(DeepLinksTest, ASocketLeftByACrashedLaunchIsReplaced) {
    // A socket bound and never removed: what a launch that crashed leaves behind.
    fs::create_directories(Folder());
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, Socket().c_str());
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    ASSERT_TRUE(fs::exists(Socket()));
    EXPECT_FALSE(deep_links::HandOver(kLink));

    const auto listener = deep_links::Listen();
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(deep_links::HandOver(kLink));
    WaitForLinks(1);
    EXPECT_THAT(received, ElementsAre(kLink));
}

TEST_F(DeepLinksTest, AFolderOpenToOthersIsClosedBeforeUse) {
    fs::create_directories(Folder());
    ::chmod(Folder().c_str(), 0755);
    const auto listener = deep_links::Listen();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(Mode(Folder()), 0700u);
}

TEST_F(DeepLinksTest, LinesThatAreNotOnePrintableLinkAreRefused) {
    const auto listener = deep_links::Listen();
    ASSERT_NE(listener, nullptr);
    const std::vector<std::string> refused = {
        "\n",
        std::string(4097, 'a') + "\n",
        "vk51900001://vk.velmora/auth?code=\x01\n",
        "vk51900001://vk.velmora/auth?code=\xd0\xba\n",
        "vk51900001://vk.velmora/auth?code=no-line-end",
    };
    for (const std::string& line : refused) SendRaw(line);
    // Connections are served in turn, so once this one arrives every line above has been judged.
    const std::string longest = "x:" + std::string(4094, 'a');
    SendRaw(longest + "\nanything after the line is not read");
    WaitForLinks(1);
    EXPECT_THAT(received, ElementsAre(longest));

    // A link that would be refused is not sent at all, and the launch still ends, since a game is running.
    EXPECT_TRUE(deep_links::HandOver(std::string(5000, 'a')));
    SendRaw("x:last\n");
    WaitForLinks(2);
    EXPECT_THAT(received, ElementsAre(longest, "x:last"));
}

}  // namespace
}  // namespace velmora
