#include <gmock/gmock.h>

#include <functional>
#include <optional>

#include "platform/text/encodings.h"
#include "platform/text/strings.h"
#include "server_test.h"
#include "sign_in_flows.h"

namespace velmora::server::testing_support {
namespace {

using nlohmann::json;
using testing::StartsWith;

constexpr std::int64_t kStart = 1'900'000'000'000;
constexpr std::int64_t kCodeLifetimeMs = 10 * 60 * 1000;

json ClaimsOf(const std::string& idToken) {
    const auto parts = text::Split(idToken, '.');
    if (parts.size() != 3) return {};
    return json::parse(text::FromBase64Url(parts[1]).value_or(""), nullptr, false);
}

std::string Get(const Fields& fields, const std::string& name) {
    for (const auto& [key, text] : fields) {
        if (key == name) return text;
    }
    return {};
}

void Set(Fields& fields, const std::string& name, const std::string& value) {
    for (auto& [key, text] : fields) {
        if (key == name) text = value;
    }
}

TEST_F(ServerTest, SandboxVkIdHandsOutACodeThatTheTokenEndpointTakesOnce) {
    const auto authorized = AuthorizeVk(Http(), "4242", kStart);
    EXPECT_THAT(authorized.location, StartsWith(authorized.redirectUri + "&"));
    EXPECT_EQ(authorized.answer.at("oauth2_params"), "dmtpZC5wZXJzb25hbF9pbmZv");
    EXPECT_THAT(authorized.answer.at("state"), StartsWith("st"));
    EXPECT_EQ(authorized.answer.at("type"), "code_v2");
    EXPECT_FALSE(authorized.answer.at("device_id").empty());

    const auto exchanged = PostForm(Http(), "/sandbox/vk/oauth2/auth", VkExchange(authorized), kStart);
    ASSERT_EQ(exchanged.status, 200);
    const auto answer = exchanged.Json();
    EXPECT_TRUE(answer["user_id"].is_number()) << exchanged.body;
    EXPECT_EQ(answer["user_id"], 4242);
    EXPECT_EQ(answer["state"], authorized.answer.at("state"));
    EXPECT_EQ(answer["token_type"], "Bearer");
    EXPECT_EQ(answer["expires_in"], 3600);
    EXPECT_EQ(answer["scope"], "vkid.personal_info");
    for (const char* token : {"access_token", "refresh_token", "id_token"}) {
        EXPECT_TRUE(answer[token].is_string() && !answer[token].get<std::string>().empty()) << token;
    }
    EXPECT_EQ(ClaimsOf(answer["id_token"])["sub"], "4242");
}

TEST_F(ServerTest, SandboxGoogleIssuesASignedIdTokenForTheClient) {
    const auto authorized = AuthorizeGoogle(Http(), "Mira@Sandbox.Velmora.local", kStart);
    EXPECT_THAT(authorized.location, StartsWith(std::string(kGoogleRedirect) + "?code="));
    EXPECT_THAT(authorized.answer.at("state"), StartsWith("gs"));

    const auto exchanged = PostForm(Http(), "/sandbox/google/token", GoogleExchange(authorized), kStart);
    ASSERT_EQ(exchanged.status, 200) << exchanged.body;
    const auto answer = exchanged.Json();
    EXPECT_EQ(answer["token_type"], "Bearer");
    EXPECT_EQ(answer["expires_in"], 3600);
    EXPECT_EQ(answer["scope"], "openid email");
    const auto claims = ClaimsOf(answer["id_token"]);
    EXPECT_EQ(claims["iss"], Http().BaseUrl() + "/sandbox/google");
    EXPECT_EQ(claims["aud"], kGoogleClientId);
    EXPECT_EQ(claims["email"], "mira@sandbox.velmora.local");
    EXPECT_EQ(claims["email_verified"], true);
    EXPECT_EQ(claims["iat"], kStart / 1000);
    EXPECT_EQ(claims["exp"], kStart / 1000 + 3600);
    EXPECT_THAT(claims["nonce"].get<std::string>(), StartsWith("n-"));

    // The same address has the same subject; another has another.
    const auto again = AuthorizeGoogle(Http(), "mira@sandbox.velmora.local", kStart);
    const auto other = AuthorizeGoogle(Http(), "lev@sandbox.velmora.local", kStart);
    const auto subjectOf = [&](const Authorized& a) {
        return ClaimsOf(PostForm(Http(), "/sandbox/google/token", GoogleExchange(a), kStart).Json()["id_token"])["sub"];
    };
    EXPECT_EQ(subjectOf(again), claims["sub"]);
    EXPECT_NE(subjectOf(other), claims["sub"]);
}

TEST_F(ServerTest, SandboxCodesAreRefusedUnlessEverythingMatches) {
    using Change = std::function<void(Fields&)>;
    struct Case {
        const char* name;
        // An exchange before the one that is checked, which uses the code up.
        std::optional<Change> before;
        Change change;
        std::int64_t delayMs = 0;
        bool isVkOnly = false;
    };
    const Change none = [](Fields&) {};
    const Case cases[] = {
        {"replayed", none, none},
        {"after a failed attempt", [](Fields& f) { Set(f, "code_verifier", "wrong-verifier"); }, none},
        {"wrong verifier", std::nullopt, [](Fields& f) { Set(f, "code_verifier", Get(f, "code_verifier") + "x"); }},
        {"no verifier", std::nullopt, [](Fields& f) { Set(f, "code_verifier", ""); }},
        {"wrong redirect", std::nullopt, [](Fields& f) { Set(f, "redirect_uri", "http://127.0.0.1:1/elsewhere"); }},
        {"another client", std::nullopt, [](Fields& f) { Set(f, "client_id", "51900002"); }},
        {"unknown code", std::nullopt, [](Fields& f) { Set(f, "code", "made-up"); }},
        {"expired", std::nullopt, none, kCodeLifetimeMs},
        {"another device", std::nullopt, [](Fields& f) { Set(f, "device_id", "another-device"); }, 0, true},
    };
    for (const bool isVk : {true, false}) {
        for (const auto& c : cases) {
            if (c.isVkOnly && !isVk) continue;
            const auto authorized = isVk ? AuthorizeVk(Http(), "", kStart) : AuthorizeGoogle(Http(), "", kStart);
            const std::string path = isVk ? "/sandbox/vk/oauth2/auth" : "/sandbox/google/token";
            const auto exchange = [&](const Change& change, std::int64_t at) {
                Fields fields = isVk ? VkExchange(authorized) : GoogleExchange(authorized);
                change(fields);
                return PostForm(Http(), path, fields, at);
            };
            if (c.before) exchange(*c.before, kStart);
            const auto reply = exchange(c.change, kStart + c.delayMs);
            const auto answer = reply.Json();
            const std::string where = std::string(isVk ? "VK ID, " : "Google, ") + c.name + ": " + reply.body;
            if (isVk) {
                // VK ID reports a failure in the body of an answer that succeeded.
                EXPECT_EQ(reply.status, 200) << where;
                EXPECT_TRUE(answer.contains("error") && answer.contains("error_description")) << where;
                EXPECT_FALSE(answer.contains("user_id")) << where;
            } else {
                EXPECT_EQ(reply.status, 400) << where;
                EXPECT_EQ(answer, (json{{"error", "invalid_grant"}})) << where;
            }
        }
    }
    // A minute before it expires, a code still works.
    const auto authorized = AuthorizeVk(Http(), "", kStart);
    const auto late =
        PostForm(Http(), "/sandbox/vk/oauth2/auth", VkExchange(authorized), kStart + kCodeLifetimeMs - 60'000);
    EXPECT_TRUE(late.Json().contains("user_id")) << late.body;
}

TEST_F(ServerTest, SandboxSignInPagesRefuseBadRequestsAndReportADenial) {
    const auto page = [&](const std::string& query) { return Http().Get("/sandbox/google/authorize?" + query); };
    const std::string good =
        "response_type=code&client_id=velmora-local&redirect_uri=local.velmora.game%3A%2Foauth2redirect"
        "&scope=openid&state=s1&code_challenge=abc&code_challenge_method=S256";
    EXPECT_EQ(page(good).status, 200);
    EXPECT_EQ(page(text::Replace(good, "S256", "plain")).status, 400);
    EXPECT_EQ(page(text::Replace(good, "scope=openid", "scope=email")).status, 400);
    EXPECT_EQ(page(text::Replace(good, "client_id=velmora-local", "client_id=someone-else")).status, 400);

    auto fields = FormFields(page(good).body);
    fields["decision"] = "deny";
    const auto denied = PostForm(Http(), "/sandbox/google/authorize?" + good, Fields(fields.begin(), fields.end()));
    EXPECT_EQ(denied.status, 302);
    EXPECT_EQ(denied.headers.at("location"), "local.velmora.game:/oauth2redirect?error=access_denied&state=s1");
}

TEST(SandboxAbsence, WithoutTheSandboxItsRoutesAreNotServed) {
    velmora::testing_support::TemporaryFolder folder;
    ServerProcess server({"--database", (folder / "velmora.db").string()});
    const Client http(server.BaseUrl());
    EXPECT_EQ(http.Get("/sandbox/google/.well-known/openid-configuration").status, 404);
    EXPECT_EQ(http.Get("/sandbox/vk/authorize").status, 404);
    EXPECT_EQ(http.Get("/reset/request_reset.php").status, 200);
}

}  // namespace
}  // namespace velmora::server::testing_support
