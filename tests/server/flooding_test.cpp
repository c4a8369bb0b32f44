// Floods of one stranger: password guesses sent in parallel, bodies far over the limit or lying about their length,
// connections opened and left, and bodies that trickle in. The server refuses or sheds them, and goes on serving
// everyone else.

#include <gmock/gmock.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "raw_connection.h"
#include "server_test.h"
#include "sign_in_flows.h"

namespace velmora::server::testing_support {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr std::int64_t kStart = 1'900'000'000'000;
constexpr std::int64_t kTenMinutesMs = 10 * 60 * 1000;

Reply SignInAt(const Client& http, std::int64_t clockMs, const std::string& email, const std::string& password) {
    return http.Call("POST", "/auth/sign-in", json{{"email", email}, {"password", password}}.dump(), "",
                     {{kClockHeader, std::to_string(clockMs)}});
}

std::string RequestHead(const std::string& method, const std::string& path, const std::string& token,
                        const std::string& framing) {
    std::string head = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!token.empty()) head += "Authorization: Bearer " + token + "\r\n";
    return head + framing + "\r\n";
}

// A guesser who sends many passwords at once gets no more answers than one who sends them in turn, and the owner
// is locked out only for the ten minutes.
TEST_F(ServerTest, ParallelGuessesGetNoMoreAnswersThanTheLockOutAllows) {
    const auto owner = Http().NewUser();
    constexpr int kGuesses = 24;
    std::atomic<int> wrong = 0;
    std::atomic<int> refused = 0;
    std::vector<std::thread> guessers;
    for (int i = 0; i < kGuesses; ++i) {
        guessers.emplace_back([&, i] {
            const auto code = SignInAt(Http(), kStart, owner.email, "guess-" + std::to_string(i)).Code();
            ++(code == 12 ? wrong : refused);
            EXPECT_TRUE(code == 12 || code == 13) << code;
        });
    }
    for (auto& guesser : guessers) guesser.join();
    EXPECT_EQ(wrong, 5);
    EXPECT_EQ(refused, kGuesses - 5);
    EXPECT_EQ(SignInAt(Http(), kStart + 1, owner.email, "secret-password").Code(), 13);
    EXPECT_EQ(SignInAt(Http(), kStart + kTenMinutesMs + 1, owner.email, "secret-password").status, 200);
}

// Refused from the declared length alone, so that a sender cannot make the server read gigabytes; a chunked body
// is refused once it passes the limit.
TEST_F(ServerTest, BodiesFarOverTheLimitAreRefusedAndTheServerGoesOn) {
    const auto user = Http().NewUser();
    const std::pair<const char*, std::string> routes[] = {
        {"PUT", "/db/" + user.uid + "/a"},
        {"POST", "/db"},
        {"POST", "/auth/sign-in"},
        {"POST", "/auth/link"},
        {"POST", "/reset/request_reset.php"},
        {"POST", "/reset/new_password"},
        {"POST", "/sandbox/yookassa/v3/payments"},
        {"POST", "/sandbox/vk/oauth2/auth"},
    };
    const std::string chunk(1 << 16, '7');
    for (const auto& [method, path] : routes) {
        RawConnection declared(Http().BaseUrl());
        declared.Send(RequestHead(method, path, user.token, "Content-Length: 8589934592\r\n") + chunk);
        EXPECT_EQ(StatusOf(declared.Receive(10s)), 400) << method << " " << path << " with a declared length";

        RawConnection chunked(Http().BaseUrl());
        chunked.Send(RequestHead(method, path, user.token, "Transfer-Encoding: chunked\r\n"));
        const std::string piece = "10000\r\n" + chunk + "\r\n";
        for (int i = 0; i < 20 && chunked.Send(piece); ++i) {
        }
        chunked.Send("0\r\n\r\n");
        EXPECT_EQ(StatusOf(chunked.Receive(10s)), 400) << method << " " << path << " chunked";

        RawConnection lying(Http().BaseUrl());
        lying.Send(RequestHead(method, path, user.token, "Content-Length: 1000\r\n") + "{\"a\":");
    }
    RawConnection header(Http().BaseUrl());
    header.Send("GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + std::string(1 << 20, 'p') + "\r\n\r\n");
    const int headerStatus = StatusOf(header.Receive(10s));
    EXPECT_TRUE(headerStatus == 0 || (headerStatus >= 400 && headerStatus < 500)) << headerStatus;

    EXPECT_EQ(Http().Put("/db/" + user.uid + "/a", "1", user.token).status, 200);
    EXPECT_EQ(Http().Get("/db/" + user.uid + "/a", user.token).body, "1");
}

// Connections that are opened and left, or that send their request a byte at a time, take no share of the server
// from other clients.
void ExpectServedDespite(const Client& http, const User& user, std::vector<RawConnection>& held) {
    for (const auto& connection : held) ASSERT_TRUE(connection.IsConnected());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(http.Put("/db/" + user.uid + "/a", "2", user.token).status, 200);
    EXPECT_EQ(http.Get("/db/" + user.uid + "/a", user.token).body, "2");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

TEST_F(ServerTest, ConnectionsHeldOpenLeaveRoomForOthers) {
    const auto user = Http().NewUser();
    // More than the server's connections were before it capped those of one address.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    const auto count = std::min<rlim_t>(3000, files.rlim_cur - 64);
    std::vector<RawConnection> held;
    for (rlim_t i = 0; i < count; ++i) {
        held.emplace_back(Http().BaseUrl(), "127.0.0.2");
        held.back().Send("GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    ExpectServedDespite(Http(), user, held);
}

// Longer than the server's idle time-out, so that only a limit on the whole request ends them.
TEST_F(ServerTest, DISABLED_BodiesThatTrickleInLeaveRoomForOthers) {
    const auto user = Http().NewUser();
    std::vector<RawConnection> held;
    for (int i = 0; i < 200; ++i) {
        held.emplace_back(Http().BaseUrl(), "127.0.0.2");
        held.back().Send(RequestHead("PUT", "/db/" + user.uid + "/slow", user.token, "Content-Length: 100000\r\n"));
    }
    const auto end = std::chrono::steady_clock::now() + 150s;
    int stillOpen = 0;
    while (std::chrono::steady_clock::now() < end) {
        stillOpen = 0;
        for (auto& connection : held) stillOpen += connection.Send("1");
        ExpectServedDespite(Http(), user, held);
        std::this_thread::sleep_for(5s);
    }
    EXPECT_EQ(stillOpen, 0) << "the server still reads bodies that began minutes ago";
    EXPECT_EQ(Http().Get("/db/" + user.uid + "/slow", user.token).body, "null");
}

}  // namespace
}  // namespace velmora::server::testing_support
