/*
 * Calls the account routes over HTTP and checks the status, body and error code of the replies,
 * from sign-up and sign-in through linking, sign-out and deletion to the lock after wrong
 * passwords. A token decides for whom a request acts. Comparing uids shows whether two addresses
 * lead to one account, and comparing tokens shows whether two sign-ins are separate. The lock is
 * tested without waiting, because a request can name the time at which it is made.
 */
#include <gmock/gmock.h>

#include "platform/text/strings.h"
#include "server_test.h"

namespace velmora::server::testing_support {
namespace {

using nlohmann::json;

// Header with the time, in milliseconds, that the server takes as the present for the request. Two
// sign-ins sent back to back can so lie ten minutes apart.
constexpr const char* kClock = "X-Velmora-Clock";
constexpr std::int64_t kTenMinutesMs = 10 * 60 * 1000;

class AccountsTest : public ServerTest {
protected:
    // The token alone says which account is extended; the address and password in the body are the
    // ones to be added to it.
    Reply Link(const User& user, const std::string& email, const std::string& password) const {
        return Http().Call("POST", "/auth/link", json{{"email", email}, {"password", password}}.dump(), user.token);
    }
    Reply SignInAt(std::int64_t ms, const std::string& email, const std::string& password) const {
        return Http().Call("POST", "/auth/sign-in", json{{"email", email}, {"password", password}}.dump(), "",
                           {{kClock, std::to_string(ms)}});
    }
};

TEST_F(AccountsTest, SignUpAndSignInOpenOneAccount) {
    const auto up = Http().SignUp("Anna@Velmora.test", "secret1");
    ASSERT_EQ(up.status, 200) << up.body;
    const auto account = up.Json();
    EXPECT_THAT(account["uid"].get<std::string>(), testing::MatchesRegex("[A-Za-z0-9]{28}"));
    // The address comes back in lower case, and the sign-in below finds the account by that
    // spelling although it was made with capitals.
    EXPECT_EQ(account["email"], "anna@velmora.test");
    EXPECT_EQ(account["providers"], json::array({"password"}));
    EXPECT_EQ(account["token"].get<std::string>().size(), 43u);

    const auto in = Http().SignIn("anna@velmora.test", "secret1");
    ASSERT_EQ(in.status, 200) << in.body;
    EXPECT_EQ(in.Json()["uid"], account["uid"]);
    // A sign-in hands out a token of its own instead of repeating the one from the sign-up.
    EXPECT_NE(in.Json()["token"], account["token"]);

    const auto user = Http().Get("/auth/user", in.Json()["token"]);
    ASSERT_EQ(user.status, 200);
    // The outer parentheses are needed because commas inside braces would otherwise split the
    // macro's arguments. The whole object is compared, so a token in this reply would fail the
    // test.
    EXPECT_EQ(user.Json(),
              (json{{"uid", account["uid"]}, {"email", "anna@velmora.test"}, {"providers", {"password"}}}));
}

TEST_F(AccountsTest, RefusalsCarryTheirCodes) {
    // The holder owns the address that is already taken, while the user provides the token for the
    // cases that act as someone signed in.
    const auto holder = Http().NewUser();
    const auto user = Http().NewUser();
    const auto credentials = [](const std::string& email, const std::string& password) {
        return json{{"email", email}, {"password", password}}.dump();
    };
    // The status and the code are checked separately because one status covers several refusals:
    // 400 comes with 9 for a malformed address, 10 for a short password, 12 for a wrong one and 18
    // for a body that cannot be used.
    struct Case {
        const char* name;
        std::string method;
        std::string path;
        std::string body;
        bool isSignedIn;
        long status;
        int code;
    };
    // The length of a password is counted in characters: "Ёжик1" has five of them but nine bytes
    // in UTF-8, more than the accepted "secret1", so counting bytes would let it through.
    const Case cases[] = {
        {"not an address", "POST", "/auth/sign-up", credentials("not-an-address", "secret1"), false, 400, 9},
        {"address with a blank", "POST", "/auth/sign-up", credentials("a b@velmora.test", "secret1"), false, 400, 9},
        {"five characters", "POST", "/auth/sign-up", credentials("new@velmora.test", "Ёжик1"), false, 400, 10},
        {"address in use", "POST", "/auth/sign-up", credentials(holder.email, "secret1"), false, 409, 8},
        {"address in use, in capitals", "POST", "/auth/sign-up", credentials(text::Upper(holder.email), "x-secret1"),
         false, 409, 8},
        {"unknown address", "POST", "/auth/sign-in", credentials("nobody@velmora.test", "secret1"), false, 404, 14},
        {"wrong password", "POST", "/auth/sign-in", credentials(holder.email, "secret-passwore"), false, 400, 12},
        {"no password", "POST", "/auth/sign-in", json{{"email", holder.email}}.dump(), false, 400, 18},
        {"not JSON", "POST", "/auth/sign-in", "{\"email\":", false, 400, 18},
        {"link of another's address", "POST", "/auth/link", credentials(holder.email, "secret-password"), true, 409, 8},
        {"link with a short password", "POST", "/auth/link", credentials("new@velmora.test", "12345"), true, 400, 10},
        {"unlink of a provider not linked", "POST", "/auth/unlink", json{{"provider", "google.com"}}.dump(), true, 400,
         1},
        {"link without a token", "POST", "/auth/link", credentials("new@velmora.test", "secret1"), false, 401, 16},
        {"unknown route", "GET", "/auth/nothing", "", false, 404, 1},
        {"wrong method", "GET", "/auth/sign-in", "", false, 405, 1},
    };
    for (const auto& c : cases) {
        const auto reply = Http().Call(c.method, c.path, c.body, c.isSignedIn ? user.token : "");
        EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.body;
        EXPECT_EQ(reply.Code(), c.code) << c.name << ": " << reply.body;
    }
    // The refused sign-ups and links must have left the holder's account as it was, and the one
    // wrong password among the cases is too few to lock its address.
    EXPECT_EQ(Http().SignIn(holder.email, "secret-password").Json()["uid"], holder.uid);
}

TEST_F(AccountsTest, LinkedAddressesSignInToOneAccount) {
    const auto user = Http().NewUser();
    const auto linked = Link(user, "second@velmora.test", "other-secret");
    ASSERT_EQ(linked.status, 200) << linked.body;
    // The address linked last is the one shown, and "password" is listed once although two
    // addresses now use it.
    EXPECT_EQ(linked.Json(), (json{{"uid", user.uid}, {"email", "second@velmora.test"}, {"providers", {"password"}}}));
    EXPECT_EQ(Http().SignIn("second@velmora.test", "other-secret").Json()["uid"], user.uid);
    EXPECT_EQ(Http().SignIn(user.email, "secret-password").Json()["uid"], user.uid);

    // The first address again, with its own password, changes nothing; with another it is refused.
    const auto again = Link(user, user.email, "secret-password");
    EXPECT_EQ(again.status, 200);
    // Linking an address the account already has does not make it the shown one again.
    EXPECT_EQ(again.Json()["email"], "second@velmora.test");
    const auto otherPassword = Link(user, user.email, "not-the-password");
    EXPECT_EQ(otherPassword.status, 409);
    EXPECT_EQ(otherPassword.Code(), 15);

    // Unlinking goes by provider and not by address: the shown address becomes empty, and the
    // first address, which was not the one shown, is unknown afterwards as well. The account
    // itself remains and its token still works.
    const auto unlinked = Http().Call("POST", "/auth/unlink", R"({"provider":"password"})", user.token);
    ASSERT_EQ(unlinked.status, 200) << unlinked.body;
    EXPECT_EQ(unlinked.Json(), (json{{"uid", user.uid}, {"email", ""}, {"providers", json::array()}}));
    EXPECT_EQ(Http().SignIn(user.email, "secret-password").Code(), 14);
    EXPECT_EQ(Http().Get("/auth/user", user.token).status, 200);
}

TEST_F(AccountsTest, SignOutAndDeletionEndTokens) {
    const auto user = Http().NewUser();
    // A second token for the same account, so that ending one can be told from ending them all.
    const std::string second = Http().SignIn(user.email, "secret-password").Json()["token"];

    EXPECT_EQ(Http().Call("POST", "/auth/sign-out", "", user.token).body, "{}");
    EXPECT_EQ(Http().Get("/auth/user", user.token).Code(), 16);
    // Signing out ends the token it was sent with and leaves the account's other one working.
    EXPECT_EQ(Http().Get("/auth/user", second).status, 200);

    ASSERT_EQ(Http().Put(DbPath({user.uid, "Feather"}), "150", second).status, 200);
    EXPECT_EQ(Http().Call("DELETE", "/auth/user", "", second).body, "{}");
    EXPECT_EQ(Http().Get("/auth/user", second).status, 401);
    EXPECT_EQ(Http().SignIn(user.email, "secret-password").Code(), 14);
    // Deletion frees the address for a new sign-up, but the new account gets another uid, so it
    // does not continue the old one.
    const auto anew = Http().SignUp(user.email, "secret-password");
    ASSERT_EQ(anew.status, 200);
    EXPECT_NE(anew.Json()["uid"], user.uid);
}

TEST_F(AccountsTest, FiveWrongPasswordsLockTheAddressForTenMinutes) {
    const auto user = Http().NewUser();
    const auto bystander = Http().NewUser();
    const std::int64_t start = 1'800'000'000'000;

    // Four that are more than ten minutes old do not count.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(SignInAt(start, user.email, "wrong-password").Code(), 12);
    // Sent exactly 600000 ms after the first four, when those have just ceased to count. If they
    // still counted, the first of these would be the fifth failure and the second would already
    // answer 13 instead of 12.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SignInAt(start + kTenMinutesMs, user.email, "wrong-password").Code(), 12);

    // Once locked, even the right password is refused. The lock runs from the fifth failure at
    // start + 10 minutes, so it still holds one millisecond before start + 20 minutes and is gone
    // at exactly that time.
    const auto locked = SignInAt(start + kTenMinutesMs, user.email, "secret-password");
    EXPECT_EQ(locked.status, 429);
    EXPECT_EQ(locked.Code(), 13);
    EXPECT_EQ(SignInAt(start + 2 * kTenMinutesMs - 1, user.email, "secret-password").Code(), 13);
    // The lock belongs to the address: another account signs in at the very time the first is
    // refused.
    EXPECT_EQ(SignInAt(start + kTenMinutesMs, bystander.email, "secret-password").status, 200);

    EXPECT_EQ(SignInAt(start + 2 * kTenMinutesMs, user.email, "secret-password").status, 200);
}

}  // namespace
}  // namespace velmora::server::testing_support
