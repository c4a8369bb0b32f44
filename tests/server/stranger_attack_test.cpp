// A signed-in stranger attacks every route with a table of hostile values: another player's id, paths that try to
// climb out of their node, and SQL. Whatever comes back, the server does not fail, hands out none of the other
// player's secrets, changes nothing of theirs, and goes on serving them.

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/text/encodings.h"
#include "platform/text/strings.h"
#include "server_test.h"
#include "sign_in_flows.h"

namespace velmora::server::testing_support {
namespace {

using nlohmann::json;
using velmora::testing_support::WriteFile;

constexpr const char* kShopId = "shop-7001";
constexpr const char* kShopKey = "test_key-of-the-shop";
constexpr const char* kVictimEmail = "victim@velmora.test";
constexpr const char* kVictimPassword = "victim-password-1";
constexpr const char* kVictimSecret = "victim-secret-5f2c";
constexpr const char* kHiddenFile = "hidden-file-9d4e";
constexpr const char* kPromoCode = "VESNA2026";

// Where the hostile value goes: as it is in the address, escaped for JSON in a JSON body, or as it is in a form.
enum class Body { kNone, kJson, kForm };
// Whose credentials the request carries.
enum class Caller { kNobody, kStranger, kHostileToken, kShop };

struct Route {
    const char* method;
    // "{x}" is where the hostile value goes.
    const char* path;
    Body kind = Body::kNone;
    const char* body = "";
    Caller caller = Caller::kStranger;
};

const Route kRoutes[] = {
    {"GET", "/db/{x}"},
    {"GET", "/db/{x}/secret"},
    {"GET", "/db/{x}/secret?after=0"},
    {"PUT", "/db/{x}/secret", Body::kNone, R"("stolen")"},
    {"DELETE", "/db/{x}/secret"},
    {"POST", "/db", Body::kJson, R"({"writes":[{"path":"{x}/secret","value":"stolen"}]})"},
    {"POST", "/db", Body::kJson, R"({"writes":[{"path":"{stranger}/{x}","value":"stolen"}]})"},
    {"GET", "/db/{stranger}/{x}"},
    {"PUT", "/db/{stranger}/{x}", Body::kNone, R"({"k":"stolen"})"},
    {"GET", "/db/System/Codes/{x}"},
    {"PUT", "/db/System/Codes/{x}", Body::kNone, "1"},
    {"GET", "/db/{x}/Codes/VESNA2026"},
    {"GET", "/db/{x}?after={x}"},
    {"GET", "/auth/user", Body::kNone, "", Caller::kHostileToken},
    {"DELETE", "/auth/user", Body::kNone, "", Caller::kHostileToken},
    {"POST", "/auth/sign-out", Body::kNone, "", Caller::kHostileToken},
    {"POST", "/auth/sign-in", Body::kJson, R"({"email":"{x}","password":"{x}"})", Caller::kNobody},
    {"POST", "/auth/sign-up", Body::kJson, R"({"email":"{x}","password":"{x}-long-enough"})", Caller::kNobody},
    {"POST", "/auth/link", Body::kJson, R"({"email":"{x}","password":"{x}-long-enough"})"},
    {"POST", "/auth/unlink", Body::kJson, R"({"provider":"{x}","uid":"{victim}"})"},
    {"POST", "/auth/sign-in-google", Body::kJson, R"({"idToken":"{x}","accessToken":"{x}"})", Caller::kNobody},
    {"GET", "/auth/{x}"},
    {"GET", "/reset/new_password?token={x}", Body::kNone, "", Caller::kNobody},
    {"POST", "/reset/new_password", Body::kForm, "token={x}&password=taken-over&repeat=taken-over", Caller::kNobody},
    {"POST", "/reset/request_reset.php", Body::kForm, "email={x}", Caller::kNobody},
    {"GET", "/Test/vk_callback.html?code={x}&state={x}&device_id={x}", Body::kNone, "", Caller::kNobody},
    {"GET", "/content/{x}/Android/BundlesInfo.txt", Body::kNone, "", Caller::kNobody},
    {"GET", "/mirror/Work/Android/{x}", Body::kNone, "", Caller::kNobody},
    {"GET", "/sandbox/yookassa/v3/payments/{x}", Body::kNone, "", Caller::kShop},
    {"POST", "/sandbox/yookassa/v3/payments/{x}/capture", Body::kNone, "{}", Caller::kShop},
    {"POST", "/sandbox/yookassa/confirmation/{x}", Body::kForm, "decision={x}", Caller::kNobody},
    {"POST", "/sandbox/vk/oauth2/auth", Body::kForm,
     "grant_type=authorization_code&code={x}&code_verifier={x}&client_id={x}&device_id={x}&redirect_uri={x}",
     Caller::kNobody},
    {"POST", "/sandbox/google/token", Body::kForm,
     "grant_type=authorization_code&code={x}&code_verifier={x}&client_id={x}&redirect_uri={x}", Caller::kNobody},
    {"GET", "/sandbox/vk/authorize?client_id={x}&redirect_uri={x}&code_challenge={x}", Body::kNone, "",
     Caller::kNobody},
    {"GET", "/sandbox/{x}", Body::kNone, "", Caller::kNobody},
};

struct Attack {
    const char* name;
    // "{victim}" is the other player's id, "{email}" their address.
    const char* value;
};

const Attack kAttacks[] = {
    {"the other player's id", "{victim}"},
    {"the other player's address", "{email}"},
    {"the id in another case", "{swapped}"},
    {"the id with a blank", "{victim}%20"},
    {"a trailing slash", "{victim}/"},
    {"an empty key before the id", "/{victim}"},
    {"a dot segment", "./{victim}"},
    {"a dot-dot segment", "{stranger}/../{victim}"},
    {"escaped dots", "{stranger}/%2e%2e/{victim}"},
    {"escaped dots and slash", "{stranger}%2F%2E%2E%2F{victim}"},
    {"double encoding", "{stranger}%252F%252e%252e%252F{victim}"},
    {"backslashes", "{stranger}\\..\\{victim}"},
    {"escaped backslashes", "{stranger}%5C..%5C{victim}"},
    {"a NUL", "{victim}%00"},
    {"a NUL after the own id", "{stranger}%00/../{victim}"},
    {"overlong UTF-8 dots and slash", "{stranger}%c0%af%c0%ae%c0%ae%c0%af{victim}"},
    {"a look-alike of System", "%D0%85ystem"},
    {"System", "System"},
    {"a quote", "' OR '1'='1"},
    {"a quoted id", "{victim}' --"},
    {"stacked statements", "x'; DROP TABLE leaves; DROP TABLE tokens; --"},
    {"a LIKE wildcard", "%25"},
    {"underscores as wildcards", "____________________________"},
    {"a union", "' UNION SELECT token_hash, uid FROM tokens --"},
    {"a very long value", "{long}"},
};

std::string SwappedCase(std::string text) {
    for (auto& c : text) c = std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c);
    return text;
}

std::string JsonEscaped(const std::string& text) {
    const std::string quoted = json(text).dump();
    return quoted.substr(1, quoted.size() - 2);
}

class StrangerAttackTest : public ServerTest {
protected:
    void SetUp() override {
        WriteFile(Folder() / "content/Work/Android/BundlesInfo.txt", "maris_1_1;abc\n");
        WriteFile(Folder() / "hidden.txt", kHiddenFile);
        Start({"--content", (Folder() / "content").string(), "--payment-shop-id", kShopId, "--payment-secret-key",
               kShopKey, "--outbox", (Folder() / "outbox").string()});

        const auto signedUp = Http().SignUp(kVictimEmail, kVictimPassword).Json();
        ASSERT_TRUE(signedUp.contains("token"));
        _victim = {signedUp["uid"], signedUp["token"], kVictimEmail};
        _stranger = Http().NewUser();
        const json node{{"secret", kVictimSecret}, {"coins", 4000}};
        ASSERT_EQ(Http().Put("/db/" + _victim.uid, node.dump(), _victim.token).status, 200);
        _victimNode = Node();
        ASSERT_EQ(RunServerProgram({"--database", Database(), "--set", "System/Codes/" + std::string(kPromoCode),
                                    R"({"coins": 50})"})
                      .status,
                  0);
    }

    std::string Filled(std::string text) const {
        text = text::Replace(text, "{victim}", _victim.uid);
        text = text::Replace(text, "{swapped}", SwappedCase(_victim.uid));
        text = text::Replace(text, "{email}", _victim.email);
        text = text::Replace(text, "{stranger}", _stranger.uid);
        return text::Replace(text, "{long}", std::string(20'000, 'a'));
    }

    Reply Send(const Route& route, const std::string& attack) const {
        // A blank cannot stand in an address; everything else goes as it is.
        const std::string path = Filled(text::Replace(route.path, "{x}", text::Replace(attack, " ", "%20")));
        const std::string value = route.kind == Body::kJson ? JsonEscaped(attack) : attack;
        const std::string body = Filled(text::Replace(route.body, "{x}", value));
        Headers headers;
        std::string token;
        switch (route.caller) {
            case Caller::kNobody:
                break;
            case Caller::kStranger:
                token = _stranger.token;
                break;
            case Caller::kHostileToken:
                token = attack;
                break;
            case Caller::kShop:
                headers.emplace_back("Authorization", "Basic " + text::Base64(std::string(kShopId) + ":" + kShopKey));
                headers.emplace_back("Idempotence-Key", "key-" + std::to_string(++_keys));
                break;
        }
        if (route.kind == Body::kForm) headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        return Http().Call(route.method, path, body, token, headers);
    }

    json Node() const { return Http().Get("/db/" + _victim.uid, _victim.token).Json(); }

    User _victim;
    json _victimNode;
    User _stranger;
    mutable int _keys = 0;
};

TEST_F(StrangerAttackTest, NoRouteGivesAStrangerAnotherPlayersData) {
    const std::string& victimToken = _victim.token;
    for (const auto& attack : kAttacks) {
        const std::string value = Filled(attack.value);
        for (const auto& route : kRoutes) {
            const std::string name = std::string(route.method) + " " + route.path + " with " + attack.name;
            const auto reply = Send(route, value);
            ASSERT_GT(reply.status, 0) << name << ": no answer";
            EXPECT_LT(reply.status, 500) << name << ": " << reply.body.substr(0, 300);
            for (const auto& secret : {std::string(kVictimSecret), victimToken, std::string(kHiddenFile)}) {
                EXPECT_EQ(reply.body.find(secret), std::string::npos) << name << " gave away " << secret;
            }
            // A stranger may sign in only to an account of their own making.
            if (reply.status == 200 && reply.Json().is_object() && reply.Json().contains("uid")) {
                EXPECT_NE(reply.Json()["uid"], _victim.uid) << name;
            }
            ASSERT_EQ(Node(), _victimNode) << name << " changed the other player's node";
        }
    }

    EXPECT_EQ(Http().Get("/auth/user", victimToken).Json()["uid"], _victim.uid);
    EXPECT_EQ(Http().SignIn(kVictimEmail, kVictimPassword).status, 200);
    EXPECT_EQ(Http().Get("/db/System/Codes/" + std::string(kPromoCode), victimToken).body, R"({"coins":50})");
    EXPECT_EQ(Http().Get("/db/" + _stranger.uid + "/k", _stranger.token).status, 200);
}

// Without --sandbox nothing under /sandbox/ is served and a request cannot move the server's clock.
TEST_F(ServerTest, WithoutTheSandboxItsRoutesAreNotServed) {
    ServerProcess server({"--database", (Folder() / "plain.db").string()});
    const Client http(server.BaseUrl());
    const std::string basic = "Basic " + text::Base64("shop:key");
    const std::pair<const char*, const char*> routes[] = {
        {"GET", "/sandbox/vk/authorize?client_id=1"},
        {"POST", "/sandbox/vk/oauth2/auth"},
        {"GET", "/sandbox/google/.well-known/openid-configuration"},
        {"GET", "/sandbox/google/jwks"},
        {"GET", "/sandbox/google/authorize"},
        {"POST", "/sandbox/google/token"},
        {"POST", "/sandbox/yookassa/v3/payments"},
        {"GET", "/sandbox/yookassa/v3/payments/1"},
        {"GET", "/sandbox/yookassa/confirmation/1"},
        {"GET", "/sandbox/%76k/authorize"},
        {"GET", "/SANDBOX/vk/authorize"},
    };
    for (const auto& [method, path] : routes) {
        const auto reply = http.Call(method, path, "{}", "", {{"Authorization", basic}, {"Idempotence-Key", "k"}});
        EXPECT_EQ(reply.status, 404) << method << " " << path;
    }
    const auto before = http.Get("/time").Json()["now"].get<std::int64_t>();
    const auto moved = http.Call("GET", "/time", "", "", {{kClockHeader, "1"}}).Json()["now"].get<std::int64_t>();
    EXPECT_GE(moved, before);
}

}  // namespace
}  // namespace velmora::server::testing_support
