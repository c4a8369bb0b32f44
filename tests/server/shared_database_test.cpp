// Two servers on one database, as when several processes serve the players: what one knows, the other knows.

#include <algorithm>
#include <chrono>
#include <future>
#include <set>
#include <thread>

#include "server_test.h"

namespace velmora::server::testing_support {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;

class SharedDatabaseTest : public ServerTest {
protected:
    void SetUp() override {
        Start();
        _other = std::make_unique<ServerProcess>(std::vector<std::string>{"--database", Database(), "--sandbox",
                                                                          "--outbox", (Folder() / "outbox").string(),
                                                                          "--wait-timeout-ms", "20000"});
        ASSERT_FALSE(_other->BaseUrl().empty()) << "the second server did not print its port";
        _otherClient.emplace(_other->BaseUrl());
    }

    const Client& Other() const { return *_otherClient; }
    // The first server, then the second, and so on.
    const Client& Either(int turn) const { return turn % 2 == 0 ? Http() : Other(); }

private:
    std::unique_ptr<ServerProcess> _other;
    std::optional<Client> _otherClient;
};

TEST_F(SharedDatabaseTest, TokenOfOneServerWorksOnTheOtherUntilSignedOut) {
    const auto user = Http().NewUser();
    const auto found = Other().Get("/auth/user", user.token);
    ASSERT_EQ(found.status, 200) << found.body;
    EXPECT_EQ(found.Json()["uid"], user.uid);

    EXPECT_EQ(Other().Call("POST", "/auth/sign-out", "", user.token).status, 200);
    EXPECT_EQ(Http().Get("/auth/user", user.token).Code(), 16);
}

TEST_F(SharedDatabaseTest, WrongPasswordsOnBothServersCountTowardsOneLockOut) {
    const auto user = Http().NewUser();
    // Sent together, half to each: the fifth that is counted locks the address, and no more are counted.
    constexpr int kGuesses = 12;
    std::vector<std::future<int>> guesses;
    for (int i = 0; i < kGuesses; ++i) {
        guesses.push_back(std::async(
            std::launch::async, [this, &user, i] { return Either(i).SignIn(user.email, "wrong-password").Code(); }));
    }
    int counted = 0;
    int refused = 0;
    for (auto& guess : guesses) {
        const int code = guess.get();
        counted += code == 12;
        refused += code == 13;
    }
    EXPECT_EQ(counted, 5);
    EXPECT_EQ(refused, kGuesses - 5);
    EXPECT_EQ(Http().SignIn(user.email, "secret-password").Code(), 13);
    EXPECT_EQ(Other().SignIn(user.email, "secret-password").Code(), 13);
}

TEST_F(SharedDatabaseTest, OneUsersWritesThroughBothServersAreNumberedInTheOrderTheyCommit) {
    const auto user = Http().NewUser();
    const auto line = DbPath({user.uid, "Historys", "1", "SavesProgress", "0", "CurrentScenarioLine"});
    for (int i = 1; i <= 6; ++i) {
        const auto written = Either(i).Put(line, std::to_string(i), user.token);
        ASSERT_EQ(written.status, 200) << written.body;
        EXPECT_EQ(written.Change(), i);
        EXPECT_EQ(Either(i + 1).Get(line, user.token).body, std::to_string(i));
    }

    // At once through both, from the first change of a node on: each request is one change, none lost.
    const auto fresh = Http().NewUser();
    constexpr int kEach = 40;
    std::vector<std::future<std::vector<std::int64_t>>> writers;
    for (int side = 0; side < 2; ++side) {
        writers.push_back(std::async(std::launch::async, [this, &fresh, side] {
            std::vector<std::int64_t> changes;
            const auto path = DbPath({fresh.uid, "Side" + std::to_string(side)});
            for (int i = 1; i <= kEach; ++i)
                changes.push_back(Either(side).Put(path, std::to_string(i), fresh.token).Change());
            return changes;
        }));
    }
    std::set<std::int64_t> numbers;
    for (auto& writer : writers) {
        const auto changes = writer.get();
        EXPECT_TRUE(std::is_sorted(changes.begin(), changes.end()));
        numbers.insert(changes.begin(), changes.end());
    }
    EXPECT_EQ(numbers.size(), 2u * kEach);
    EXPECT_EQ(*numbers.rbegin(), 2 * kEach);
    EXPECT_EQ(Other().Get(DbPath({fresh.uid}), fresh.token).Json(), (json{{"Side0", kEach}, {"Side1", kEach}}));
}

TEST_F(SharedDatabaseTest, WaitOnOneServerIsWokenByTheOthersWrite) {
    if (!IsOnPostgresql()) GTEST_SKIP() << "servers on one SQLite file hear of each other's writes at the time-out";
    const auto user = Http().NewUser();
    const auto path = DbPath({user.uid, "Feather"});
    ASSERT_EQ(Http().Put(path, "150", user.token).Change(), 1);

    auto waited = std::async(std::launch::async, [this, &user, &path] {
        const auto start = std::chrono::steady_clock::now();
        auto reply = Other().Get(path + "?after=1", user.token);
        return std::make_pair(reply, std::chrono::steady_clock::now() - start);
    });
    std::this_thread::sleep_for(milliseconds(300));
    // A write elsewhere in the node does not answer it; the one at its path does.
    ASSERT_EQ(Http().Put(DbPath({user.uid, "Currency"}), "5", user.token).Change(), 2);
    std::this_thread::sleep_for(milliseconds(300));
    ASSERT_EQ(Http().Put(path, "149", user.token).Change(), 3);
    const auto [reply, took] = waited.get();
    EXPECT_LT(took, milliseconds(10'000));
    EXPECT_EQ(reply.Json(), (json{{"change", 3}, {"value", 149}}));
}

}  // namespace
}  // namespace velmora::server::testing_support
