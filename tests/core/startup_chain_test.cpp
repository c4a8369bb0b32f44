#include <gmock/gmock.h>

#include "../platform/services/server_fixture.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "platform/engine/stage.h"
#include "platform/engine/window.h"
#include "platform/media/resources.h"
#include "platform/services/http.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The chain against a real server, with the game's own built-in resources.
class StartupChain : public testing_support::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const fs::path data = testing_support::ServerProgram().parent_path().parent_path() / "share" / "velmora";
        auto resources = media::Resources::Open(data);
        if (!resources) GTEST_SKIP() << "the packed content is not built yet: " << resources.ErrorMessage();
        _resources.emplace(std::move(*resources));
        Services().resources = &*_resources;
        engine::Stage::Get().Clear();
        _main = &engine::Stage::Get().Create("Data_Main").Add<Data_Main>();
        _menuOpened = Events_Manager::Scene_Change.Subscribe([this](int scene) {
            _menuOpens += scene == 1;
            _signInOpens += scene == 0;
        });
    }
    void TearDown() override {
        engine::Stage::Get().Clear();
        Services() = GameServices{};
        ServerTest::TearDown();
    }

    bool Frames(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) {
            main_thread::WaitForPendingWork(std::chrono::seconds(2));
            engine::window::Frame(1.0f / 60, false, false);
            services::Database::Default().EndFrame();
        }
        return done();
    }
    bool SignInAndOpenTheMenu(const services::AuthUser& user) {
        const int before = _menuOpens;
        Events_Manager::OnUID_IsGet(user.uid);
        return Frames([&] { return _menuOpens > before; });
    }

    std::optional<media::Resources> _resources;
    Data_Main* _main = nullptr;
    int _menuOpens = 0;
    int _signInOpens = 0;
    Subscription _menuOpened;
};

TEST_F(StartupChain, NothingOfThePreviousAccountStaysAfterAnAccountChange) {
    ASSERT_TRUE(SignInAndOpenTheMenu(SignUp()));
    Data_Main::AdsTime = 5000;
    Data_Main::ClockTime = 6000;
    Data_Main::StoreProducts["month_box"] = true;

    ASSERT_TRUE(SignInAndOpenTheMenu(SignUp()));
    EXPECT_EQ(Data_Main::AdsTime, 0u);
    EXPECT_EQ(Data_Main::ClockTime, 0u);
    EXPECT_FALSE(Data_Main::StoreProducts["month_box"]);
    EXPECT_EQ(static_cast<int>(Data_Main::Feather_Count), 150);
}

// A snapshot that fails leaves no record to go on with: the player must not be taken for a new one, whose default
// record would be written over theirs.
// A session ended on the server (signed out, its password reset elsewhere) reads nothing: the record is not taken for
// a new user's, and the player is sent back to the sign-in, signed out, instead of being asked again for ever.
TEST_F(StartupChain, AnEndedSessionIsNeverTakenForANewUserAndSendsThePlayerToTheSignIn) {
    const services::AuthUser user = SignUp();
    services::HttpRequest signOut;
    signOut.method = "POST";
    signOut.url = Address() + "/auth/sign-out";
    signOut.headers.emplace_back("Authorization", "Bearer " + services::Authentication::Default().Token());
    const auto call = services::Send(signOut);
    ASSERT_TRUE(RunUntil([&] { return call->IsDone(); }));

    Events_Manager::OnUID_IsGet(user.uid);
    EXPECT_TRUE(Frames([&] { return _signInOpens > 0; }, 240));
    EXPECT_FALSE(Frames([&] { return _menuOpens > 0; }, 120));
    EXPECT_FALSE(services::Authentication::Default().CurrentUser());
    const auto lines = Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.starts_with("Transaction error: "); }),
              1);
}

}  // namespace
}  // namespace velmora
