#include <gmock/gmock.h>
#include <soci/soci.h>
#include <sodium.h>

#include <ctime>
#include <fstream>

#include "platform/text/encodings.h"
#include "server/accounts.h"
#include "server/rsa_keys.h"
#include "server/server_clock.h"
#include "server/signed_tokens.h"
#include "server/sql_store.h"
#include "server_test.h"
#include "sign_in_flows.h"

namespace velmora::server::testing_support {
namespace {

using nlohmann::json;

// The sandbox signs with a key that the test holds too, so that it can forge tokens that differ from good ones
// in one thing only.
class GoogleSignInTest : public ServerTest {
protected:
    void SetUp() override {
        _key = NewRsaKeyPair();
        const auto file = Folder() / "sandbox-key.pem";
        std::ofstream(file) << _key.privatePem;
        Start({"--sandbox-key", file.string()});
        _keyId = Http().Get("/sandbox/google/jwks").Json()["keys"][0]["kid"];
    }

    json GoodClaims() const {
        const std::int64_t now = std::time(nullptr);
        return {{"iss", Http().BaseUrl() + "/sandbox/google"},
                {"aud", kGoogleClientId},
                {"sub", "1077"},
                {"email", "forged@sandbox.velmora.local"},
                {"iat", now},
                {"exp", now + 3600}};
    }
    json Header() const { return {{"alg", "RS256"}, {"typ", "JWT"}, {"kid", _keyId}}; }
    std::string Signed(const json& claims) const { return SignRs256(Header(), claims, _key.privatePem); }

    Reply SignInWith(const std::string& idToken) const {
        return Http().Call("POST", "/auth/sign-in-google", json{{"idToken", idToken}, {"accessToken", ""}}.dump());
    }

    long long Rows(const std::string& table) const {
        SqlStore sql(Database(), 1);
        long long rows = 0;
        sql.Read([&](soci::session& session) { session << "SELECT COUNT(*) FROM " + table, soci::into(rows); });
        return rows;
    }

    RsaKeyPair _key;
    std::string _keyId;
};

std::string Unsigned(const json& header, const json& claims) {
    return text::Base64Url(header.dump()) + "." + text::Base64Url(claims.dump());
}

std::string Hs256(const json& header, const json& claims, const std::string& secret) {
    const std::string input = Unsigned(header, claims);
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(input.data()), input.size());
    crypto_auth_hmacsha256_final(&state, mac);
    return input + "." + text::Base64Url(std::string(reinterpret_cast<const char*>(mac), sizeof mac));
}

TEST_F(GoogleSignInTest, ForgedIdTokensSignNobodyIn) {
    const auto good = GoodClaims();
    const auto with = [&](const char* name, const json& value) {
        auto claims = good;
        claims[name] = value;
        return claims;
    };
    auto noSubject = good;
    noSubject.erase("sub");
    auto header = Header();
    const auto headerWith = [&](const char* name, const json& value) {
        auto changed = header;
        changed[name] = value;
        return changed;
    };
    const auto stranger = NewRsaKeyPair();
    const std::int64_t now = std::time(nullptr);

    struct Case {
        const char* name;
        std::string token;
    };
    const Case cases[] = {
        {"signed by another key", SignRs256(Header(), good, stranger.privatePem)},
        {"a claim changed after signing",
         Unsigned(Header(), with("sub", "1078")) + Signed(good).substr(Signed(good).rfind('.'))},
        {"alg none without a signature", Unsigned(headerWith("alg", "none"), good) + "."},
        {"alg none with a signature", Unsigned(headerWith("alg", "none"), good) + ".c2lnbmF0dXJl"},
        {"HS256 keyed with the public key", Hs256(headerWith("alg", "HS256"), good, _key.publicPem)},
        {"RS512", SignRs256(headerWith("alg", "RS512"), good, _key.privatePem)},
        {"wrong issuer", Signed(with("iss", "https://accounts.example.com"))},
        {"issuer with a trailing slash", Signed(with("iss", good["iss"].get<std::string>() + "/"))},
        {"wrong audience", Signed(with("aud", "someone-else"))},
        {"audience list without the client", Signed(with("aud", {"someone-else", "another"}))},
        {"expired beyond the leeway", Signed(with("exp", now - 61))},
        {"expiry as text", Signed(with("exp", std::to_string(now + 3600)))},
        {"no subject", Signed(noSubject)},
        {"unknown key id", SignRs256(headerWith("kid", "not-a-key"), good, _key.privatePem)},
        {"no key id", SignRs256(json{{"alg", "RS256"}}, good, _key.privatePem)},
        {"not a token", "not-a-token"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        const auto reply = SignInWith(c.token);
        EXPECT_EQ(reply.status, 401) << c.name << ": " << reply.body;
        EXPECT_EQ(reply.Code(), 16) << c.name << ": " << reply.body;
    }
    EXPECT_EQ(Rows("users"), 0);
    EXPECT_EQ(Rows("tokens"), 0);
}

TEST_F(GoogleSignInTest, AGoodIdTokenSignsInToOneAccountForItsSubject) {
    auto claims = GoodClaims();
    claims["aud"] = {"another-client", kGoogleClientId};
    claims["exp"] = std::int64_t(std::time(nullptr)) - 30;  // within the minute of leeway
    const auto first = SignInWith(Signed(claims));
    ASSERT_EQ(first.status, 200) << first.body;
    const auto account = first.Json();
    EXPECT_EQ(account["email"], "forged@sandbox.velmora.local");
    EXPECT_EQ(account["providers"], json::array({"google.com"}));
    EXPECT_EQ(Http().Get("/auth/user", account["token"]).Json()["uid"], account["uid"]);

    // The sandbox's own flow, twice, as the game goes through it.
    std::string uid;
    for (int round = 0; round < 2; ++round) {
        const auto authorized = AuthorizeGoogle(Http(), "nika@sandbox.velmora.local");
        const auto tokens = PostForm(Http(), "/sandbox/google/token", GoogleExchange(authorized)).Json();
        const auto signedIn =
            Http().Call("POST", "/auth/sign-in-google",
                        json{{"idToken", tokens["id_token"]}, {"accessToken", tokens["access_token"]}}.dump());
        ASSERT_EQ(signedIn.status, 200) << signedIn.body;
        if (round == 0) uid = signedIn.Json()["uid"];
        EXPECT_EQ(signedIn.Json()["uid"], uid);
        EXPECT_NE(signedIn.Json()["uid"], account["uid"]);
    }

    // The server's clock decides expiry: an hour and a minute on, the sandbox's token is refused.
    const auto authorized = AuthorizeGoogle(Http(), "nika@sandbox.velmora.local");
    const std::string idToken =
        PostForm(Http(), "/sandbox/google/token", GoogleExchange(authorized)).Json()["id_token"];
    const std::int64_t later = (std::int64_t(std::time(nullptr)) + 3600 + 61) * 1000;
    const auto expired = Http().Call("POST", "/auth/sign-in-google", json{{"idToken", idToken}}.dump(), "",
                                     {{kClockHeader, std::to_string(later)}});
    EXPECT_EQ(expired.Code(), 16) << expired.body;
}

TEST_F(GoogleSignInTest, GoogleAndAppleSignInsCanBeUnlinked) {
    const auto google = SignInWith(Signed(GoodClaims())).Json();
    SignedIn apple;
    {
        SqlStore sql(Database(), 1);
        ServerClock clock;
        Accounts accounts(sql, clock);
        apple = accounts.SignInWithProvider(kAppleProvider, "apple-subject", "");
        EXPECT_EQ(accounts.SignInWithProvider(kAppleProvider, "apple-subject", "").account.uid, apple.account.uid);
    }
    EXPECT_EQ(apple.account.providers, std::vector<std::string>{"apple.com"});

    const auto linked =
        Http().Call("POST", "/auth/link", R"({"email":"kept@velmora.test","password":"secret1"})", google["token"]);
    EXPECT_EQ(linked.Json()["providers"], json::array({"password", "google.com"}));
    const auto unlinked = Http().Call("POST", "/auth/unlink", R"({"provider":"google.com"})", google["token"]);
    EXPECT_EQ(unlinked.Json()["providers"], json::array({"password"}));
    EXPECT_EQ(Http().Call("POST", "/auth/unlink", R"({"provider":"google.com"})", google["token"]).Code(), 1);
    EXPECT_EQ(Http().Call("POST", "/auth/unlink", R"({"provider":"apple.com"})", apple.token).Json()["providers"],
              json::array());
    // The same Google subject now opens a new account: the old one no longer signs in with it.
    EXPECT_NE(SignInWith(Signed(GoodClaims())).Json()["uid"], google["uid"]);
}

}  // namespace
}  // namespace velmora::server::testing_support
