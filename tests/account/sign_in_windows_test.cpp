/*
 * Plays the sign-in windows through clicks, typed text and page messages, and compares the events
 * they raise. A factory replaces real web views with a host that records addresses and counts how
 * many are open; the test sends messages through the host's callbacks as the page would. Work
 * posted to the main thread runs in Frame(), so results of a message are read after a frame.
 * Stage, services and factory are global, and the fixture sets the stage and factory back after
 * each test.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "account/link_auth_russia_window.h"
#include "account/sign_in_email_window.h"
#include "account/sign_in_window.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "platform/engine/stage.h"
#include "platform/system/main_thread.h"
#include "platform/system/web_view_host.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The web views that the windows open: their pages, and the handlers through which a test plays the page.
struct Views {
    // Plays the platform's web view. Constructor and destructor move the counter, so open shows
    // whether a window really released its view and did not just hide it.
    struct Host : web_view::Host {
        Host(Views& views, web_view::Callbacks callbacks) : views(views), callbacks(std::move(callbacks)) {
            ++views.open;
        }
        ~Host() override { --views.open; }
        void Load(const std::string& url) override { views.loaded.push_back(url); }
        void Place(const web_view::Geometry&) override {}
        void SetVisible(bool) override {}
        void ClearCookies() override {}
        Views& views;
        web_view::Callbacks callbacks;
    };
    std::vector<std::string> loaded;
    int open = 0;
    // Not owned: it points at the host created last and may be used only while that page is open.
    Host* last = nullptr;
};

class SignInWindows : public testing::Test {
protected:
    void SetUp() override {
        engine::Stage::Get().Clear();
        Services().settings.webPagesAddress = "https://web.test";
        Services().settings.accountMailDomain = "mail.test";
        // Must be installed before a window opens a page. The caller receives ownership of the
        // host; only its bare address is kept here.
        web_view::SetHostFactory([this](web_view::Callbacks callbacks) -> std::unique_ptr<web_view::Host> {
            auto host = std::make_unique<Views::Host>(_views, std::move(callbacks));
            _views.last = host.get();
            return host;
        });
        Listen(Events_Manager::WindowAuthVisibleSelect, "WindowAuthVisibleSelect");
        Listen(Events_Manager::AuthGoogle, "AuthGoogle");
        Listen(Events_Manager::QuitGame, "QuitGame");
        // Subscribed by hand because these events carry arguments; the link flag goes into the
        // recorded text, while address and password are left out.
        _listening.push_back(
            Events_Manager::SignInVK.Subscribe([this](bool isLink) { _raised.push_back(isLink ? "VK link" : "VK"); }));
        _listening.push_back(Events_Manager::LinkAuthEmail.Subscribe(
            [this](std::string_view, std::string_view) { _raised.push_back("LinkAuthEmail"); }));
    }
    void TearDown() override {
        // Hosts count down in _views when destroyed, so windows must go while the fixture still
        // exists. The factory captures this and is emptied for the same reason.
        engine::Stage::Get().Clear();
        web_view::SetHostFactory({});
    }
    template <class Event>
    void Listen(Event& event, const char* name) {
        _listening.push_back(event.Subscribe([this, name] { _raised.push_back(name); }));
    }
    static void Frame() {
        // Posted work goes first, so what it changes is settled and updated in the same frame.
        main_thread::RunPosted();
        engine::Stage::Get().Settle();
        engine::Stage::Get().Update();
        engine::Stage::Get().Settle();
    }
    ui::Button& AddButton(engine::Object& parent, const char* name) { return parent.AddChild(name).Add<ui::Button>(); }
    ui::InputField& AddField(engine::Object& parent, const char* name) {
        return parent.AddChild(name).Add<ui::InputField>();
    }

    engine::Object& EmailWindow() {
        engine::Object& window = engine::Stage::Get().Create("SignInEmail");
        _email = &AddField(window, "email");
        _password = &AddField(window, "password");
        _confirm = &AddField(window, "confirm");
        _submit = &AddButton(window, "submit");
        _close = &AddButton(window, "close");
        _forgot = &AddButton(window, "forgot");
        _error = &window.AddChild("error").Add<ui::Label>();
        window.Add<SignInEmail_Window>(SignInEmail_Window::Parts{
            .emailInputField = _email,
            .passwordInputField = _password,
            .confirmPasswordInputField = _confirm,
            .submitButton = _submit,
            .submitButtonText = &_submit->Owner().AddChild("Text").Add<ui::Label>(),
            .errorText = _error,
            .buttonEye = &AddButton(window, "eye"),
            .eyeIconImage = nullptr,
            .buttonClose = _close,
            .buttonForgotPassword = _forgot,
            .linkCaption = "Привязать",
        });
        Frame();
        return window;
    }
    SignInEmail_Window& Window(engine::Object& window) { return *window.Get<SignInEmail_Window>(); }
    void Message(const std::string& message) {
        // Needs an open page. The frame afterwards lets a close asked for by the message take
        // effect before the test goes on.
        _views.last->callbacks.message(message);
        Frame();
    }

    Views _views;
    std::vector<Subscription> _listening;
    std::vector<std::string> _raised;
    ui::InputField* _email = nullptr;
    ui::InputField* _password = nullptr;
    ui::InputField* _confirm = nullptr;
    ui::Button* _submit = nullptr;
    ui::Button* _close = nullptr;
    ui::Button* _forgot = nullptr;
    ui::Label* _error = nullptr;
};

TEST_F(SignInWindows, TheResetPageOpensOnceWithTheTypedAddressAndItsSuccessClosesItWithAHint) {
    engine::Object& window = EmailWindow();
    _email->SetText("  Anna+1@Mail.ru ");
    _forgot->Clicked();
    _forgot->Clicked();
    Frame();
    // The address is trimmed but keeps its capitals, and is percent-encoded: + becomes %2b, since
    // a bare + in a query can be read as a space, and @ becomes %40. The second click adds no
    // second page.
    EXPECT_THAT(_views.loaded, ElementsAre("https://web.test/reset/request_reset.php?email=Anna%2b1%40Mail.ru"));
    EXPECT_EQ(_views.open, 1);

    Message("something else");
    EXPECT_EQ(_views.open, 1);
    Message("reset_success");
    EXPECT_EQ(_views.open, 0);
    EXPECT_EQ(_error->Text(), "Проверьте вашу электронную почту");

    // Closing the page leaves the window's label alone; a blank address opens the page without a query.
    _email->SetText(" ");
    // Works a second time, so the closed page was let go and no longer blocks a new one.
    Window(window).OnForgotPasswordButtonClick();
    Message("close");
    EXPECT_EQ(_views.open, 0);
    EXPECT_EQ(_views.loaded.back(), "https://web.test/reset/request_reset.php");
}

TEST_F(SignInWindows, LinkModeHidesTheResetAsksForTheRepeatAndClosingItBringsBackWhatTheServiceShows) {
    engine::Object& window = EmailWindow();
    Window(window).SetLink(true);
    EXPECT_FALSE(_forgot->Owner().IsActiveSelf());
    EXPECT_EQ(_submit->Owner().Child("Text")->Get<ui::Label>()->Text(), "Привязать");

    _email->SetText("reader@example.net");
    _password->SetText("чайка-77");
    Window(window).ValidateForm();
    // Link mode lets the button through with an empty repeat field; the click itself then asks for
    // the repeat and raises nothing until it is filled in.
    ASSERT_TRUE(_submit->IsInteractable());
    Window(window).OnSubmitButtonClick();
    EXPECT_EQ(_error->Text(), "Повторите пароль");
    EXPECT_THAT(_raised, IsEmpty());
    _confirm->SetText("чайка-77");
    Window(window).OnSubmitButtonClick();
    EXPECT_THAT(_raised, ElementsAre("LinkAuthEmail"));

    // The sign-in service decides what comes back: the migration window while a migration is pending.
    Window(window).CloseWindowButtonClick();
    EXPECT_THAT(_raised, ElementsAre("LinkAuthEmail", "WindowAuthVisibleSelect"));
    EXPECT_FALSE(window.IsActiveSelf());
    // Closing also empties the typed address, so the next opening does not show it.
    EXPECT_EQ(_email->Text(), "");

    Window(window).SetLink(false);
    EXPECT_TRUE(_forgot->Owner().IsActiveSelf());
    EXPECT_EQ(_submit->Owner().Child("Text")->Get<ui::Label>()->Text(), "Войти");
}

TEST_F(SignInWindows, TheGoogleWindowRetriesOrQuitsAndTheMigrationWindowOffersBothLinks) {
    engine::Object& google = engine::Stage::Get().Create("SignIn");
    auto& retry = AddButton(google, "retry");
    auto& quit = AddButton(google, "quit");
    auto& text = google.AddChild("text").Add<ui::Label>();
    google.Add<SignIn_Window>(retry, quit, text);
    engine::Object& email = EmailWindow();
    // Built and run through a frame while active, then hidden, so that the link button has a ready
    // window to show.
    email.SetActive(false);
    engine::Object& migration = engine::Stage::Get().Create("LinkAuthRussian");
    auto& linkEmail = AddButton(migration, "email");
    auto& linkVK = AddButton(migration, "vk");
    migration.Add<LinkAuthRussia_Window>(linkEmail, linkVK, &email);
    Frame();
    EXPECT_EQ(text.Text(), "Войти с помощью Google");

    quit.Clicked();
    retry.Clicked();
    EXPECT_FALSE(google.IsActiveSelf());
    // A VK link leaves the migration window up, while choosing email swaps it for the email
    // window, already in link mode, as the hidden reset button shows.
    linkVK.Clicked();
    EXPECT_TRUE(migration.IsActiveSelf());
    linkEmail.Clicked();
    EXPECT_FALSE(migration.IsActiveSelf());
    EXPECT_TRUE(email.IsActiveSelf());
    EXPECT_FALSE(_forgot->Owner().IsActiveSelf());
    EXPECT_THAT(_raised, ElementsAre("QuitGame", "AuthGoogle", "VK link"));
}

}  // namespace
}  // namespace velmora
