/*
 * Runs the account and remote configuration clients against a test server that each test can stop
 * and start. Operations return tasks, which Complete drives to their end before a result is read;
 * a few are expected to be complete on return and are checked without it. Authentication and
 * RemoteConfig are shared default instances, so state such as the signed-in user carries over from
 * step to step and the order of calls within a test matters. Configure points the client at a
 * server and a device folder, and loads the session found there.
 */
#include "platform/services/authentication.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/services/remote_config.h"
#include "server_fixture.h"

namespace velmora::services {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr const char* kPassword = "secret-password";

class AuthenticationTest : public testing_support::ServerTest {
protected:
    static Authentication& Auth() { return Authentication::Default(); }

    // Gives the error code of a failed task. Success and a task that didn't finish both give
    // nullopt, which equals no code, so a comparison with an expected code fails for either.
    static std::optional<int> ErrorCode(const Task<AuthUser>& task) {
        EXPECT_TRUE(Complete(task));
        if (!task.IsCompleted() || task.Succeeded()) return std::nullopt;
        EXPECT_FALSE(task.Error().message.empty());
        return task.Error().code;
    }

    void ExpectNoSecretLogged(const std::string& token) {
        for (const std::string& line : Lines()) {
            EXPECT_THAT(line, testing::Not(HasSubstr(kPassword)));
            // An empty token is a substring of any line, so checking for it would fail on the
            // first line logged.
            if (!token.empty()) {
                EXPECT_THAT(line, testing::Not(HasSubstr(token)));
            }
        }
    }
};

TEST_F(AuthenticationTest, AccountErrorsReachTheTaskWithTheServersCodes) {
    const std::string taken = NewEmail();
    const std::string mine = NewEmail();
    SignUp(taken);
    // This sign-up comes second so that `mine` is the signed-in account when the link cases run.
    const AuthUser user = SignUp(mine);
    const std::string token = Auth().Token();

    struct Case {
        const char* what;
        // A function rather than a task, so that each request starts only when the loop below
        // reaches it and the one before has ended.
        std::function<Task<AuthUser>()> operation;
        int code;
    };
    const Case cases[] = {
        {"sign-up, not an address", [] { return Auth().CreateUser("not-an-address", kPassword); },
         auth_error::kInvalidEmail},
        {"sign-up, short password", [] { return Auth().CreateUser(NewEmail(), "12345"); }, auth_error::kWeakPassword},
        {"sign-up, address taken", [&] { return Auth().CreateUser(taken, kPassword); }, auth_error::kEmailAlreadyInUse},
        {"sign-in, unknown address", [] { return Auth().SignIn(NewEmail(), kPassword); }, auth_error::kUserNotFound},
        {"sign-in, wrong password", [&] { return Auth().SignIn(mine, "another-password"); },
         auth_error::kWrongPassword},
        {"link, another account's address", [&] { return Auth().LinkEmail(taken, kPassword); },
         auth_error::kEmailAlreadyInUse},
        {"link, own address with another password", [&] { return Auth().LinkEmail(mine, "another-password"); },
         auth_error::kProviderAlreadyLinked},
    };
    for (const auto& [what, operation, code] : cases) EXPECT_EQ(ErrorCode(operation()), code) << what;

    std::optional<int> locked;
    // The exact number of wrong passwords the server accepts is left open: the loop ends at the
    // first lockout, and six attempts must be enough to reach it.
    for (int attempt = 0; attempt < 6 && locked != auth_error::kTooManyRequests; ++attempt) {
        locked = ErrorCode(Auth().SignIn(mine, "another-password"));
    }
    EXPECT_EQ(locked, auth_error::kTooManyRequests);

    // Failures leave the signed-in user as they were.
    ASSERT_TRUE(Auth().CurrentUser());
    EXPECT_EQ(Auth().CurrentUser()->uid, user.uid);
    EXPECT_EQ(Auth().Token(), token);
    EXPECT_THAT(Lines(), testing::Contains(HasSubstr("WrongPassword")));

    StopServer();
    // The password is right this time, so the error can only come from the missing server, which
    // has to end the task rather than leave it waiting.
    const Task<AuthUser> unreachable = Auth().SignIn(mine, kPassword);
    EXPECT_EQ(ErrorCode(unreachable), auth_error::kGeneralFailure);
    ExpectNoSecretLogged(token);
}

TEST_F(AuthenticationTest, LinkingKeepsTheUserAndDeletingEndsIt) {
    const std::string first = NewEmail();
    const std::string second = NewEmail();
    const AuthUser user = SignUp(first);
    EXPECT_EQ(user.email, first);
    EXPECT_THAT(user.providers, testing::ElementsAre(std::string(kPasswordProvider)));

    const Task<AuthUser> link = Auth().LinkEmail(second, kPassword);
    ASSERT_TRUE(Complete(link));
    ASSERT_TRUE(link.Succeeded()) << link.Error().message;
    // Linking replaces the address but keeps the uid, so whatever is stored under the uid still
    // belongs to the user.
    EXPECT_EQ(link.Result().uid, user.uid);
    EXPECT_EQ(Auth().CurrentUser()->email, second);

    Auth().SignOut();
    EXPECT_FALSE(Auth().CurrentUser());
    EXPECT_EQ(Auth().Token(), "");
    const Task<AuthUser> linkAlone = Auth().LinkEmail(NewEmail(), kPassword);
    // With nobody signed in, the task must already have failed on return; nothing is run in
    // between.
    ASSERT_TRUE(linkAlone.IsCompleted());
    EXPECT_EQ(linkAlone.Error().code, auth_error::kInvalidToken);

    const Task<AuthUser> signIn = Auth().SignIn(second, kPassword);
    ASSERT_TRUE(Complete(signIn));
    ASSERT_TRUE(signIn.Succeeded()) << signIn.Error().message;
    EXPECT_EQ(signIn.Result().uid, user.uid);
    const std::string token = Auth().Token();
    EXPECT_FALSE(token.empty());

    const Task<> deletion = Auth().DeleteUser();
    ASSERT_TRUE(Complete(deletion));
    EXPECT_TRUE(deletion.Succeeded()) << deletion.Error().message;
    EXPECT_FALSE(Auth().CurrentUser());
    // The first address gave way to the second when it was linked, and the account is deleted by
    // now, so signing in with it finds no user.
    EXPECT_EQ(ErrorCode(Auth().SignIn(first, kPassword)), auth_error::kUserNotFound);
    ExpectNoSecretLogged(token);
}

TEST_F(AuthenticationTest, TheSessionSurvivesANewLoadFromTheSameFolder) {
    const AuthUser user = SignUp();
    const std::string token = Auth().Token();
    const fs::path file = DeviceFolder() / "session.json";
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask keeps the permission bits: 0600 lets the owner read and write the file and shuts
    // out group and others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    const fs::path elsewhere = DeviceFolder().parent_path() / "elsewhere";
    fs::create_directories(elsewhere);
    // A folder without a session must leave nobody signed in, although a user was signed in a
    // moment ago.
    Configure({Address(), elsewhere});
    EXPECT_FALSE(Auth().CurrentUser());
    // The JSON breaks off and its uid is a number. Loading it must log the damage and go on signed
    // out.
    std::ofstream(elsewhere / "session.json") << "{\"uid\": 5";
    Configure({Address(), elsewhere});
    EXPECT_FALSE(Auth().CurrentUser());
    EXPECT_THAT(Lines(), testing::Contains(HasSubstr("elsewhere/session.json: the session is damaged")));

    // The loads in between have dropped the user from memory, so what comes back here was read
    // from the first folder's file.
    Configure({Address(), DeviceFolder()});
    const auto resumed = Auth().CurrentUser();
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->uid, user.uid);
    EXPECT_EQ(resumed->email, user.email);
    EXPECT_EQ(resumed->providers, user.providers);
    EXPECT_EQ(Auth().Token(), token);
    // A write under the user's own uid shows that the server still accepts the resumed token.
    const Task<> write = Database::Default().Root().Child(user.uid).Child("Currency").SetValue(5);
    ASSERT_TRUE(Complete(write));
    EXPECT_TRUE(write.Succeeded()) << write.Error().message;

    Auth().SignOut();
    EXPECT_FALSE(fs::exists(file));
    Configure({Address(), DeviceFolder()});
    EXPECT_FALSE(Auth().CurrentUser());
}

TEST_F(AuthenticationTest, DependencyCheckCompletesWithOrWithoutTheServer) {
    const Task<> reachable = Auth().CheckDependencies();
    ASSERT_TRUE(Complete(reachable));
    EXPECT_TRUE(reachable.Succeeded());
    StopServer();
    const Task<> unreachable = Auth().CheckDependencies();
    // Only completion within four seconds is required here; whether the check succeeds without a
    // server is left open.
    EXPECT_TRUE(RunUntil([&] { return unreachable.IsCompleted(); }, std::chrono::seconds(4)));
}

TEST_F(AuthenticationTest, RemoteConfigurationIsFetchedThenActivated) {
    RemoteConfig& config = RemoteConfig::Default();
    // With a minimum interval of 0 a Fetch goes to the server each time, which the failing fetch
    // further down relies on.
    ASSERT_TRUE(config.SetSettings(5000, 0).Succeeded());
    const Task<> fetch = config.Fetch();
    ASSERT_TRUE(Complete(fetch));
    ASSERT_TRUE(fetch.Succeeded()) << fetch.Error().message;
    const Task<bool> activate = config.Activate();
    ASSERT_TRUE(Complete(activate));
    EXPECT_EQ(config.GetString("login_strategy"), "email_phone_first");
    EXPECT_EQ(config.GetString("no_such_key"), "");
    // Nothing was fetched since the last activation, so this one must report false.
    const Task<bool> again = config.Activate();
    ASSERT_TRUE(Complete(again));
    EXPECT_FALSE(again.Result());

    StopServer();
    const Task<> failed = config.Fetch();
    ASSERT_TRUE(Complete(failed));
    EXPECT_FALSE(failed.Succeeded());
    // A failed fetch leaves the activated values in place.
    EXPECT_EQ(config.GetString("login_strategy"), "email_phone_first");

    // Within the minimum interval the last values stand without a request.
    ASSERT_TRUE(config.SetSettings(5000, 3'600'000).Succeeded());
    StartServer();
    // This fetch has the server to answer it, so the next one falls within the long interval and
    // must succeed at once with the server stopped.
    ASSERT_TRUE(Complete(config.Fetch()));
    StopServer();
    const Task<> cached = config.Fetch();
    ASSERT_TRUE(cached.IsCompleted());
    EXPECT_TRUE(cached.Succeeded());
    // The configuration object is shared, so the zero interval is put back for whatever uses it
    // next in this process.
    ASSERT_TRUE(config.SetSettings(5000, 0).Succeeded());
}

}  // namespace
}  // namespace velmora::services
