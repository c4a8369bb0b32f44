/*
 * Walks the VK return page, the sandbox sign-ins and the mailed password reset as a browser would,
 * reading links and form fields out of the pages and following them. Along the way the tests
 * register the codes, tokens and passwords they meet. After each test the fixture stops the server
 * and searches its log for them, so a value has to be registered before the test body ends to be
 * covered.
 */
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "platform/text/encodings.h"
#include "platform/text/strings.h"
#include "server_test.h"
#include "sign_in_flows.h"

namespace velmora::server::testing_support {
namespace {

using nlohmann::json;
using testing::HasSubstr;
using testing::Not;

constexpr std::int64_t kStart = 1'900'000'000'000;
constexpr std::int64_t kHourMs = 60 * 60 * 1000;

// The search resumes one character after each match, so overlapping matches count: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Every test keeps the server's log, and ends by checking that none of the secrets it saw is in it.
class WebPagesTest : public ServerTest {
protected:
    // The log file has to be chosen before the server starts, since TearDown reads it back as the
    // record of the run.
    void SetUp() override {
        KeepLogIn((Folder() / "server.log").string());
        Start();
    }
    void TearDown() override {
        // The server is stopped before the file is read, so its last lines are there. Finding the
        // stop message also proves that a real log was read; an empty or missing file would pass
        // every check for absent secrets.
        Server().Stop();
        std::ifstream file(Folder() / "server.log");
        const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_THAT(log, HasSubstr("stopping on signal"));
        for (const auto& secret : _secrets) {
            EXPECT_THAT(log, Not(HasSubstr(secret))) << "the log holds a secret";
        }
    }
    void Secret(const std::string& secret) {
        // A very short string could turn up in the log by chance, and an empty one is found in any
        // text. The assertion returns from this helper only: the test is marked failed, but its
        // body goes on.
        ASSERT_GE(secret.size(), 6u) << "too short to look for";
        _secrets.push_back(secret);
    }

    std::string Outbox() const { return (Folder() / "outbox").string(); }

private:
    std::vector<std::string> _secrets;
};

TEST_F(WebPagesTest, VkReturnPageHandsTheCodeToTheGameOnly) {
    struct Case {
        const char* name;
        std::string query;
        std::string link;
    };
    // An empty link means the page must offer no way back to the game. In "values are escaped
    // once", a%25b%2Bc stands for a%b+c and must come out as a%25b%2bc; escaping it without
    // decoding first would give a%2525b.
    const Case cases[] = {
        {"as VK ID sends it", "code=c0de-4711&state=st1234&device_id=dev-1&type=code_v2",
         "vk51900001://vk.velmora/auth?code=c0de-4711&state=st1234&device_id=dev-1"},
        {"values are escaped once",
         "code=a%25b%2Bc&state=s%20t&device_id=", "vk51900001://vk.velmora/auth?code=a%25b%2bc&state=s%20t&device_id="},
        {"hostile values", "code=%22%3E%3Cscript%3Ealert(1)%3C%2Fscript%3E&state=%27%3Cb%3E&device_id=x%26y%3Dz",
         "vk51900001://vk.velmora/auth?code=%22%3e%3cscript%3ealert%281%29%3c%2fscript%3e&state=%27%3cb%3e"
         "&device_id=x%26y%3dz"},
        {"declined", "error=access_denied&error_description=%3Cscript%3E&state=st1234", ""},
        {"an empty code", "code=&state=st1234", ""},
    };
    for (const auto& c : cases) {
        // Each query is preceded by an extra parameter that no expected link contains, so the page
        // must pass on only code, state and device_id.
        const auto page = Http().Get("/Test/vk_callback.html?oauth2_params=dmtpZC5wZXJzb25hbF9pbmZv&" + c.query);
        EXPECT_EQ(page.status, 200) << c.name;
        EXPECT_THAT(page.body, Not(HasSubstr("<script>alert"))) << c.name;
        EXPECT_THAT(page.body, Not(HasSubstr("<b>"))) << c.name;
        if (c.link.empty()) {
            EXPECT_THAT(page.body, HasSubstr("Вход отменён")) << c.name;
            EXPECT_THAT(page.body, Not(HasSubstr("vk51900001:"))) << c.name;
            EXPECT_EQ(MetaContent(page.body, "refresh"), "") << c.name;
            continue;
        }
        // Escapes may use either letter case (%2B or %2b), so the page's value is lowered before
        // it meets the lower-case link.
        EXPECT_EQ(text::Lower(MetaContent(page.body, "refresh")), "0; url=" + c.link) << c.name;
        // The 7 characters cut off are "0; url=". The refresh value arrives with plain "&", which
        // has to be written as "&amp;" inside the href.
        const std::string anchor = "<a class=\"button\" href=\"" +
                                   text::Replace(MetaContent(page.body, "refresh").substr(7), "&", "&amp;") +
                                   "\">Вернуться в игру</a>";
        EXPECT_THAT(page.body, HasSubstr(anchor)) << c.name;
        const std::string code = QueryOf(MetaContent(page.body, "refresh").substr(7))["code"];
        // The two places are the refresh tag and the button's href; a third would mean that the
        // code is also shown or stored elsewhere on the page.
        EXPECT_EQ(Count(page.body, text::UrlEscape(code)), 2u) << c.name << ": the code stands only in the link";
    }
}

TEST_F(WebPagesTest, VkSignInComesBackThroughTheReturnPage) {
    const auto authorized = AuthorizeVk(Http(), "777001");
    // The redirect location is a full address, while Get takes a path, so the base is cut off.
    const std::string returnPath = authorized.location.substr(Http().BaseUrl().size());
    const std::string link = MetaContent(Http().Get(returnPath).body, "refresh").substr(7);
    const auto deep = QueryOf(link);
    EXPECT_EQ(link.substr(0, link.find('?')), "vk51900001://vk.velmora/auth");
    EXPECT_EQ(deep.at("code"), authorized.answer.at("code"));
    EXPECT_EQ(deep.at("state"), authorized.answer.at("state"));
    EXPECT_EQ(deep.at("device_id"), authorized.answer.at("device_id"));

    const auto tokens = PostForm(Http(), "/sandbox/vk/oauth2/auth", VkExchange(authorized)).Json();
    EXPECT_EQ(tokens["user_id"], 777001);
    // The reply is not checked: the repeat matters because the code and verifier registered next
    // must stay out of the log on this route too.
    PostForm(Http(), "/sandbox/vk/oauth2/auth", VkExchange(authorized));  // replayed
    Secret(deep.at("code"));
    Secret(authorized.verifier);
    for (const char* token : {"access_token", "refresh_token", "id_token"}) Secret(tokens[token]);

    const auto google = AuthorizeGoogle(Http());
    const auto idTokens = PostForm(Http(), "/sandbox/google/token", GoogleExchange(google)).Json();
    const auto signedIn = Http().Call("POST", "/auth/sign-in-google",
                                      json{{"idToken", idTokens["id_token"]}, {"accessToken", "access"}}.dump());
    EXPECT_EQ(signedIn.status, 200);
    Secret(google.answer.at("code"));
    Secret(google.verifier);
    Secret(idTokens["access_token"]);
    Secret(idTokens["id_token"]);
    Secret(signedIn.Json()["token"]);
}

TEST_F(WebPagesTest, PasswordResetByMailedLinkWorksOnceAndEndsTheSessions) {
    const std::string typed = "Anna.Reset@Example.ru";
    // The account name is the SHA-256 of the lower-cased address, so the differently cased
    // spellings used below all lead to this one account.
    const std::string account = text::Hex(text::Sha256(text::Lower(typed))) + "@mail.velmora.local";
    const auto up = Http().SignUp(account, "old-password-1").Json();
    // A second session, so that the reset can be seen to end both and not just the first.
    const std::string other = Http().SignIn(account, "old-password-1").Json()["token"];
    Secret("old-password-1");
    Secret(up["token"]);
    Secret(other);

    const auto form = Http().Get("/reset/request_reset.php?email=" + text::UrlEscape(typed));
    EXPECT_EQ(FormFields(form.body)["email"], typed);
    EXPECT_THAT(form.body, HasSubstr("Отправить ссылку"));
    EXPECT_THAT(form.body, HasSubstr("data-velmora-message=\"close\">Закрыть</button>"));
    // The address must come back as text: the raw tag is absent from the page, yet the parsed
    // field equals the input in full, so nothing was stripped either.
    const auto hostile = Http().Get("/reset/request_reset.php?email=" + text::UrlEscape("\"><script>x()</script>"));
    EXPECT_THAT(hostile.body, Not(HasSubstr("<script>x()")));
    EXPECT_EQ(FormFields(hostile.body)["email"], "\"><script>x()</script>");

    // Known and unknown addresses get the same answer; only the known one gets mail.
    const auto request = [&](const std::string& email, std::int64_t clockMs = 0) {
        return PostForm(Http(), "/reset/request_reset.php", {{"email", email}}, clockMs);
    };
    // The surrounding spaces are trimmed, while the mail's To line keeps the capitals as typed.
    const auto known = request("  ANNA.reset@example.ru ");
    const auto unknown = request("nobody@example.ru");
    EXPECT_EQ(known.status, 200);
    EXPECT_EQ(known.body, unknown.body);
    EXPECT_EQ(MetaContent(known.body, "velmora-message"), "reset_success");
    EXPECT_THAT(known.body, HasSubstr("Если этот адрес зарегистрирован, мы отправили на него письмо со ссылкой"));

    auto mails = OutboxMails(Outbox());
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_THAT(mails[0], HasSubstr("To: ANNA.reset@example.ru\r\n"));
    struct stat folder {};
    stat(Outbox().c_str(), &folder);
    // The mask drops the file type bits and leaves the permissions, which must give access to the
    // owner alone because the mails hold reset links. If stat fails, the zeroed struct fails this
    // check.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    const std::string link = ResetLinkIn(mails[0]);
    ASSERT_FALSE(link.empty()) << mails[0];
    const std::string token = QueryOf(link)["token"];
    Secret(token);

    const auto page = Http().Get(link);
    EXPECT_THAT(page.body, HasSubstr("Сохранить"));
    EXPECT_EQ(FormFields(page.body)["token"], token);
    const auto save = [&](const std::string& password, const std::string& repeat) {
        return PostForm(Http(), "/reset/new_password", {{"token", token}, {"password", password}, {"repeat", repeat}});
    };
    // This attempt and the next are refused and must not use up the token, since the third save
    // relies on it. "Ёжик1" has 5 characters but 9 bytes in UTF-8, so the minimum of 6 has to be
    // counted in characters.
    EXPECT_THAT(save("new-password-2", "new-password-3").body, HasSubstr("Пароли не совпадают"));
    EXPECT_THAT(save("Ёжик1", "Ёжик1").body, HasSubstr("не короче 6"));
    const auto saved = save("new-password-2", "new-password-2");
    EXPECT_THAT(saved.body, HasSubstr("Вернитесь в игру и войдите с новым паролем"));
    Secret("new-password-2");

    // Both sessions opened before the reset now answer with 16, and the old password with 12; the
    // new one must reach the same uid.
    EXPECT_EQ(Http().Get("/auth/user", up["token"]).Code(), 16);
    EXPECT_EQ(Http().Get("/auth/user", other).Code(), 16);
    EXPECT_EQ(Http().SignIn(account, "old-password-1").Code(), 12);
    const auto in = Http().SignIn(account, "new-password-2");
    EXPECT_EQ(in.Json()["uid"], up["uid"]);
    Secret(in.Json()["token"]);

    // A used link, a made-up one and an expired one all get one neutral page.
    const auto used = Http().Get(link);
    EXPECT_THAT(used.body, HasSubstr("Ссылка не действует"));
    EXPECT_THAT(save("new-password-4", "new-password-4").body, HasSubstr("Ссылка не действует"));
    EXPECT_EQ(Http().Get("/reset/new_password?token=made-up").body, used.body);
    request(typed, kStart);
    mails = OutboxMails(Outbox());
    ASSERT_EQ(mails.size(), 2u);
    const std::string late = ResetLinkIn(mails[1]);
    Secret(QueryOf(late)["token"]);
    // The link was asked for at kStart and is opened exactly one hour later, so the limit itself
    // already counts as expired.
    EXPECT_EQ(Http().Call("GET", late, "", "", {{kClockHeader, std::to_string(kStart + kHourMs)}}).body, used.body);

    // Three mails an hour at most for one address.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(request(typed, kStart + 1).body, unknown.body);
    EXPECT_EQ(OutboxMails(Outbox()).size(), 4u);
    for (const auto& mail : OutboxMails(Outbox())) Secret(QueryOf(ResetLinkIn(mail))["token"]);
    // The later links were requested but never used, so the password must still be the one saved
    // above.
    EXPECT_EQ(Http().SignIn(account, "new-password-2").status, 200);
}

}  // namespace
}  // namespace velmora::server::testing_support
