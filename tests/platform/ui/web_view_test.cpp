/*
 * Checks the web view component against a recording host in place of a real browser. The fixture's
 * factory hands out that host and keeps the callbacks the component passed, so a test can play the
 * page's part and then compare the journal of host calls, in order. Geometry is in screen
 * coordinates, so the expected places are offset by the window's own position.
 */
#include "platform/ui/web_view.h"

#include <SDL2/SDL.h>
#include <fmt/core.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/device.h"
#include "platform/engine/window.h"
#include "platform/system/web_view_host.h"
#include "ui_fixture.h"

namespace velmora::ui {
namespace {

using testing::ElementsAre;

// Notes what the component asks of its host, and the host's end.
class RecordingHost : public web_view::Host {
public:
    explicit RecordingHost(std::vector<std::string>& journal) : _journal(journal) {}
    // The destructor writes too, so the journal it refers to must outlive the host.
    ~RecordingHost() override { _journal.push_back("end"); }
    void Load(const std::string& url) override { _journal.push_back("load " + url); }
    void Place(const web_view::Geometry& g) override {
        _journal.push_back(fmt::format("place {} {} {} {}", g.x, g.y, g.width, g.height));
    }
    void SetVisible(bool visible) override { _journal.push_back(visible ? "show" : "hide"); }
    void ClearCookies() override { _journal.push_back("clear"); }

private:
    std::vector<std::string>& _journal;
};

class WebViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        web_view::SetHostFactory([this](web_view::Callbacks callbacks) {
            // Filled when a host is made, so a test may call these only after the component has
            // asked for one.
            callbacks_ = std::move(callbacks);
            return std::make_unique<RecordingHost>(journal);
        });
    }
    void TearDown() override {
        // The stage is cleared first, while the journal still exists for the hosts' last entries;
        // then the factory goes, as it captures this fixture.
        UiTest::TearDown();
        web_view::SetHostFactory({});
    }

    std::vector<std::string> journal;
    web_view::Callbacks callbacks_;
};

TEST_F(WebViewTest, ThePageStandsOverTheWindowInsideTheMarginsAndFollowsItsChanges) {
    ASSERT_TRUE(engine::window::Open({.offscreen = true, .width = 270, .height = 480}));
    SDL_Window* window = engine::device::Get().window;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);

    auto& view = engine::Stage::Get().Create("view").Add<WebView>();
    RunFrames();
    view.Init([](const std::string&) {});
    view.SetMargins(10, 20, 30, 40);
    view.SetVisibility(true);
    engine::window::Frame(1.0f / 60, true, false);
    // A second frame with nothing changed must add no entry; the same holds for the pair after the
    // resize.
    engine::window::Frame(1.0f / 60, true, false);
    SDL_SetWindowSize(window, 300, 500);
    engine::window::Frame(1.0f / 60, true, false);
    engine::window::Frame(1.0f / 60, true, false);
    // The component goes before the window that its page stands over.
    engine::Stage::Get().Clear();
    engine::window::Close();

    // Init places the page over the whole window at once. The margins are left, top, right and
    // bottom: 270 - 10 - 30 = 230 and 480 - 20 - 40 = 420. After the resize it is 300 - 40 = 260
    // and 500 - 60 = 440.
    EXPECT_THAT(journal, ElementsAre(fmt::format("place {} {} 270 480", x, y),
                                     fmt::format("place {} {} 230 420", x + 10, y + 20), "show",
                                     fmt::format("place {} {} 260 440", x + 10, y + 20), "end"));
}

TEST_F(WebViewTest, ThePagesMessagesReachTheHandlerAndTheHostEndsWithTheComponentAfterClearing) {
    engine::Object& object = engine::Stage::Get().Create("view");
    auto& view = object.Add<WebView>();
    RunFrames();
    std::vector<std::string> messages;
    view.Init([&](const std::string& text) { messages.push_back(text); });
    view.SetVisibility(true);
    view.LoadURL("http://127.0.0.1:8640/reset/request_reset.php");
    // Stands in for the page sending a message.
    callbacks_.message("reset_success");
    view.ClearCookies();
    object.Destroy();
    RunFrames();

    EXPECT_THAT(messages, ElementsAre("reset_success"));
    EXPECT_THAT(journal, ElementsAre("show", "load http://127.0.0.1:8640/reset/request_reset.php", "clear", "end"))
        << "no window, so nothing to stand over";
}

TEST_F(WebViewTest, AViewNeverStartedStillClearsTheCookies) {
    auto& view = engine::Stage::Get().Create("view").Add<WebView>();
    RunFrames();
    view.ClearCookies();
    // Init was never called, so the host is made just for the clearing. Its end is in the journal
    // while the view still exists, which shows that it is not kept.
    EXPECT_THAT(journal, ElementsAre("clear", "end"));
}

}  // namespace
}  // namespace velmora::ui
