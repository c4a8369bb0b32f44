#include "platform/system/web_view_host.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/log.h"
#include "platform/system/main_thread.h"
#include "platform/system/web_view_child.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Stands in for the view beside the test program: it greets, answers "load" with a message (a page named "escape"
// with the player's closing of the window, one named "crash" by ending at once), answers clearing, and notes every
// command and the end of its input in $VIEW_JOURNAL.
constexpr char kFakeView[] = R"(#!/bin/sh
echo '{"event":"message","text":"ready"}'
while IFS= read -r line; do
    echo "$line" >> "$VIEW_JOURNAL"
    case "$line" in
        *'"url":"crash"'*) exit 1 ;;
        *'"url":"escape"'*) echo '{"event":"closed"}' ;;
        *'"load"'*) echo '{"event":"message","text":"loaded"}' ;;
        *clear-cookies*) sleep 0.2; echo '{"event":"cookies-cleared"}' ;;
    esac
done
echo end >> "$VIEW_JOURNAL"
)";

fs::path TestProgramFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// Written whole and renamed, so that tests running side by side never see half of it.
void InstallFakeView() {
    const fs::path view = TestProgramFolder() / "velmora-webview";
    const fs::path partial = view.string() + "." + std::to_string(::getpid());
    std::ofstream(partial) << kFakeView;
    fs::permissions(partial, fs::perms::owner_all);
    fs::rename(partial, view);
}

class WebViewHostTest : public testing::Test {
protected:
    WebViewHostTest() {
        std::string pattern = (fs::temp_directory_path() / "velmora-view-XXXXXX").string();
        _folder = ::mkdtemp(pattern.data());
        _journal = _folder / "journal";
        ::setenv("VIEW_JOURNAL", _journal.c_str(), 1);
        if (const char* old = std::getenv("XDG_DATA_HOME")) _oldData = old;
        ::setenv("XDG_DATA_HOME", (_folder / "data").c_str(), 1);
        log::Redirect([this](log::Level, std::string_view line) { logLines.emplace_back(line); });
        InstallFakeView();
    }
    ~WebViewHostTest() override {
        log::Redirect(nullptr);
        web_view::SetHostFactory({});
        main_thread::RunPosted();
        _oldData ? ::setenv("XDG_DATA_HOME", _oldData->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
        std::error_code error;
        fs::remove_all(_folder, error);
    }

    // Ends the host and waits for its view to read the end of its input and go.
    void End(std::unique_ptr<web_view::Host>& host) {
        host.reset();
        EXPECT_TRUE(RunUntil([&] { return Journal().find("end") != std::string::npos; }));
    }

    web_view::Callbacks Recording() {
        return {[this](const std::string& text) {
                    EXPECT_EQ(std::this_thread::get_id(), _mainThread);
                    messages.push_back(text);
                },
                [this](const std::string& text) {
                    EXPECT_EQ(std::this_thread::get_id(), _mainThread);
                    errors.push_back(text);
                }};
    }

    std::string Journal() const {
        std::ostringstream text;
        text << std::ifstream(_journal).rdbuf();
        return text.str();
    }

    // Runs what was posted, between "frames", until `done` holds or two seconds have gone by.
    template <class Done>
    bool RunUntil(Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            main_thread::RunPosted();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    fs::path CookieStore() const { return _folder / "data" / "velmora" / "webview" / "cookies.sqlite"; }

    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::vector<std::string> logLines;

private:
    fs::path _folder;
    fs::path _journal;
    std::optional<std::string> _oldData;
    std::thread::id _mainThread = std::this_thread::get_id();
};

TEST_F(WebViewHostTest, TheViewsEventsArriveOnTheMainThreadBetweenFrames) {
    auto host = web_view::StartChildHost(Recording());
    host->Place({10, 20, 300, 400});
    host->SetVisible(true);
    host->Load("http://127.0.0.1:8640/reset/request_reset.php?email=player%40mail.ru&token=SECRET");
    host->Load("escape");
    ASSERT_TRUE(RunUntil([&] { return messages.size() == 3; }));
    EXPECT_THAT(messages, ElementsAre("ready", "loaded", "close"));
    EXPECT_THAT(Journal(), HasSubstr(R"({"command":"place","height":400,"width":300,"x":10,"y":20})"));
    EXPECT_THAT(Journal(), HasSubstr(R"({"command":"show"})"));
    EXPECT_THAT(Journal(), HasSubstr("token=SECRET")) << "the view gets the whole address";
    EXPECT_THAT(logLines, testing::Contains(HasSubstr("/reset/request_reset.php")));
    for (const std::string& line : logLines) EXPECT_THAT(line, Not(HasSubstr("SECRET")));
    End(host);
}

TEST_F(WebViewHostTest, NothingArrivesOnceTheHostIsGoneAndAPendingClearingStillEnds) {
    auto host = web_view::StartChildHost(Recording());
    host->Load("http://127.0.0.1:8640/page");
    host->ClearCookies();
    // The view has answered "ready" and "loaded" by the time it takes the next command. While waiting for that, some
    // of it may have come in, rightly, since the host was alive: only what comes after it has gone counts.
    ASSERT_TRUE(RunUntil([&] { return Journal().find("clear-cookies") != std::string::npos; }));
    messages.clear();
    errors.clear();
    End(host);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    main_thread::RunPosted();
    EXPECT_THAT(messages, testing::IsEmpty());
    EXPECT_THAT(errors, testing::IsEmpty());
}

TEST_F(WebViewHostTest, AViewThatEndsOnItsOwnIsAnErrorAndAClose) {
    auto host = web_view::StartChildHost(Recording());
    host->Load("crash");
    ASSERT_TRUE(RunUntil([&] { return messages.size() == 2; }));
    EXPECT_THAT(messages, ElementsAre("ready", "close"));
    EXPECT_THAT(errors, ElementsAre("the web view ended"));
    host->Load("http://127.0.0.1:8640/page");  // a view that has gone takes commands without harm
}

// No descriptor left for its pipes: the view cannot be started, as when it is missing.
std::unique_ptr<web_view::Host> StartWithoutDescriptors(web_view::Callbacks callbacks) {
    rlimit old{};
    ::getrlimit(RLIMIT_NOFILE, &old);
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit none = old;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    ::setrlimit(RLIMIT_NOFILE, &none);
    auto host = web_view::StartChildHost(std::move(callbacks));
    ::setrlimit(RLIMIT_NOFILE, &old);
    return host;
}

TEST_F(WebViewHostTest, AViewThatCannotStartIsAnErrorAndClearingDeletesTheStore) {
    auto host = StartWithoutDescriptors(Recording());
    EXPECT_THAT(errors, testing::IsEmpty()) << "not before the next frame";
    ASSERT_TRUE(RunUntil([&] { return !errors.empty(); }));
    EXPECT_THAT(errors[0], HasSubstr("cannot start"));

    fs::create_directories(CookieStore().parent_path());
    std::ofstream(CookieStore()) << "cookies";
    std::ofstream(CookieStore().string() + "-wal") << "more";
    host->Load("http://127.0.0.1:8640/page");
    host->ClearCookies();
    EXPECT_FALSE(fs::exists(CookieStore()));
    EXPECT_FALSE(fs::exists(CookieStore().string() + "-wal"));
}

TEST_F(WebViewHostTest, AFactoryReplacesTheDefaultUntilEmptied) {
    struct Fake : web_view::Host {
        void Load(const std::string&) override {}
        void Place(const web_view::Geometry&) override {}
        void SetVisible(bool) override {}
        void ClearCookies() override {}
    };
    int made = 0;
    web_view::SetHostFactory([&](web_view::Callbacks callbacks) {
        ++made;
        callbacks.message("from the fake");
        return std::make_unique<Fake>();
    });
    EXPECT_NE(dynamic_cast<Fake*>(web_view::MakeHost(Recording()).get()), nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_THAT(messages, ElementsAre("from the fake"));

    // Without a display the default shows nothing, says so, and clears the cookies by deleting their store.
    web_view::SetHostFactory({});
    auto quiet = web_view::MakeHost(Recording());
    EXPECT_EQ(dynamic_cast<Fake*>(quiet.get()), nullptr);
    quiet->Load("http://127.0.0.1:8640/reset/new_password.php?token=SECRET");
    EXPECT_THAT(logLines, testing::Contains(HasSubstr("/reset/new_password.php")));
    for (const std::string& line : logLines) EXPECT_THAT(line, Not(HasSubstr("SECRET")));
    fs::create_directories(CookieStore().parent_path());
    std::ofstream(CookieStore()) << "cookies";
    quiet->ClearCookies();
    EXPECT_FALSE(fs::exists(CookieStore()));
    EXPECT_EQ(Journal(), "") << "no view was started";
}

}  // namespace
}  // namespace velmora
