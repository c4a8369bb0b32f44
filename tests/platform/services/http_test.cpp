/*
 * Checks which addresses a request may go to and the ways in which a call can end: an answer, a
 * refused address, the network switch, an abort, a time limit, a dropped handle or a stopped
 * server. Send returns a handle at once, the fixture runs its loop until the handle is done, and
 * only then is the response read. An answer with an error status and a connection that failed give
 * different results. The network switch and the server header affect later calls too, so the tests
 * set them back before they can leave early.
 */
#include "platform/services/http.h"

#include <gmock/gmock.h>

#include "platform/services/url_policy.h"
#include "server_fixture.h"

namespace velmora::services {
namespace {

using testing_support::ServerTest;

TEST(UrlPolicyTest, PlainHttpIsRefusedExceptToThisMachine) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://play.velmora.example/db", true},
        {"HTTPS://play.velmora.example", true},
        {"http://127.0.0.1:8640/db", true},
        {"http://127.255.0.9/", true},
        {"http://localhost:8640/", true},
        {"http://LocalHost/", true},
        {"http://[::1]:8640/", true},
        {"http://play.velmora.example/db", false},
        {"http://128.0.0.1/", false},
        {"http://10.0.0.1/", false},
        {"http://localhost.velmora.example/", false},
        {"http://127.0.0.1.velmora.example/", false},
        {"http://127.0.0.1@play.velmora.example/", false},
        {"http://[::2]/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(!RefusalOf(url).has_value(), allowed) << url;
}

TEST(UrlPolicyTest, ARefusedRequestFailsAtOnceAndSaysWhy) {
    std::vector<std::string> lines;
    log::Redirect([&](log::Level, std::string_view line) { lines.emplace_back(line); });
    const auto call = Send({.url = "http://play.velmora.example/config"});
    // The sink refers to a local list, so it is removed before the first assertion that could
    // leave the test.
    log::Redirect(nullptr);
    // No loop has run, so the refusal must have ended the call inside Send.
    ASSERT_TRUE(call->IsDone());
    EXPECT_EQ(call->Response().result, HttpResult::kConnectionError);
    EXPECT_THAT(call->Response().error, testing::HasSubstr("plain HTTP is refused"));
    EXPECT_THAT(lines, testing::ElementsAre(testing::HasSubstr("http://play.velmora.example/config")));
}

class HttpTest : public ServerTest {
protected:
    template <class Call>
    static bool Finishes(const Call& call, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return RunUntil([&] { return call->IsDone(); }, limit);
    }

    // A wait for a change of the user's node that never comes: the server holds it for 25 seconds.
    std::shared_ptr<HttpCall> WaitForChange(const std::string& uid, double timeoutSeconds = 0) {
        const std::vector<std::pair<std::string, std::string>> token = {
            {"Authorization", "Bearer " + Authentication::Default().Token()}};
        // The first read only fetches the mark of the node's current state. Sent back as "after",
        // it makes the server hold the second request until something newer happens. The token
        // requires a signed-in user.
        const auto read = Send({.url = Address() + "/db/" + uid, .headers = token});
        EXPECT_TRUE(Finishes(read));
        const std::string change = read->Response().Header("X-Velmora-Change");
        EXPECT_FALSE(change.empty());
        return Send(
            {.url = Address() + "/db/" + uid + "?after=" + change, .headers = token, .timeoutSeconds = timeoutSeconds});
    }
};

TEST_F(HttpTest, AnswersCarryStatusBodyAndHeaders) {
    const auto time = Send({.url = Address() + "/time"});
    ASSERT_TRUE(Finishes(time));
    EXPECT_EQ(time->Response().result, HttpResult::kSuccess);
    EXPECT_EQ(time->Response().status, 200);
    EXPECT_THAT(time->Response().body, testing::HasSubstr("\"now\""));
    EXPECT_THAT(time->Response().Header("content-type"), testing::HasSubstr("application/json"));
    EXPECT_EQ(time->DownloadedBytes(), time->Response().body.size());

    // The body is broken JSON. The server does answer, with status 400, so the result is a
    // protocol error and not a connection error.
    const auto refused = Send({.method = "POST", .url = Address() + "/auth/sign-in", .body = "{"});
    ASSERT_TRUE(Finishes(refused));
    EXPECT_EQ(refused->Response().result, HttpResult::kProtocolError);
    EXPECT_EQ(refused->Response().status, 400);
}

TEST_F(HttpTest, TheServerHeaderGoesToTheGamesServer) {
    SetServerHeader("X-Velmora-Clock", "1700000000000");
    const auto time = Send({.url = Address() + "/time"});
    // The outcome is kept in a variable so that the header is cleared before the assertion can
    // leave the test.
    const bool finished = Finishes(time);
    SetServerHeader("X-Velmora-Clock", "");
    ASSERT_TRUE(finished);
    EXPECT_EQ(time->Response().body, R"({"now":1700000000000})");
}

TEST_F(HttpTest, TheNetworkSwitchFailsRequestsAtOnce) {
    const auto waiting = WaitForChange(SignUp().uid);
    // Gives the call time to reach the server, so that the switch hits a request already in
    // flight.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_FALSE(waiting->IsDone()) << waiting->Response().body;

    SetNetworkEnabled(false);
    EXPECT_FALSE(IsNetworkEnabled());
    const auto offline = Send({.url = Address() + "/time"});
    EXPECT_TRUE(offline->IsDone());
    EXPECT_EQ(offline->Response().result, HttpResult::kConnectionError);
    // The server would hold this call for 25 seconds, so ending within one second shows that the
    // switch cut it off.
    EXPECT_TRUE(Finishes(waiting, std::chrono::seconds(1)));
    SetNetworkEnabled(true);
    EXPECT_EQ(waiting->Response().result, HttpResult::kConnectionError);

    const auto online = Send({.url = Address() + "/time"});
    ASSERT_TRUE(Finishes(online));
    EXPECT_EQ(online->Response().result, HttpResult::kSuccess);
}

TEST_F(HttpTest, AbortingDroppingOrATimeLimitEndsACall) {
    const std::string uid = SignUp().uid;
    const auto aborted = WaitForChange(uid);
    aborted->Abort();
    ASSERT_TRUE(Finishes(aborted, std::chrono::seconds(1)));
    EXPECT_EQ(aborted->Response().result, HttpResult::kConnectionError);
    EXPECT_EQ(aborted->Response().error, "aborted");

    // Same kind of wait, but nobody aborts it: only its own limit of 0.3 seconds can end it within
    // the two seconds allowed.
    const auto limited = WaitForChange(uid, 0.3);
    ASSERT_TRUE(Finishes(limited, std::chrono::seconds(2)));
    EXPECT_EQ(limited->Response().result, HttpResult::kConnectionError);

    // A call in flight is pending work, which a driver waits for; dropping the call ends it.
    auto dropped = WaitForChange(uid);
    // False means that the wait ran out while the call was still in flight.
    EXPECT_FALSE(main_thread::WaitForPendingWork(std::chrono::milliseconds(100)));
    // This is the test's only handle, so resetting it ends the call and clears the pending work.
    dropped.reset();
    EXPECT_TRUE(main_thread::WaitForPendingWork(std::chrono::seconds(1)));
}

TEST_F(HttpTest, AStoppedServerIsAConnectionError) {
    StopServer();
    // The address still names the stopped server, so nothing answers there.
    const auto call = Send({.url = Address() + "/time"});
    ASSERT_TRUE(Finishes(call));
    EXPECT_EQ(call->Response().result, HttpResult::kConnectionError);
    EXPECT_FALSE(call->Response().error.empty());
}

}  // namespace
}  // namespace velmora::services
