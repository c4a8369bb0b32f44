#include <chrono>
#include <future>
#include <thread>

#include "server_test.h"

namespace velmora::server::testing_support {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

struct Waited {
    Reply reply;
    milliseconds took{};
};

class ChangeWaitTest : public ServerTest {
protected:
    // Waits below `path` after change `after`, on a thread of its own.
    std::future<Waited> Wait(const User& user, const std::string& path, std::int64_t after) const {
        return std::async(std::launch::async, [this, user, path, after] {
            const auto start = steady_clock::now();
            auto reply = Http().Get(path + "?after=" + std::to_string(after), user.token);
            return Waited{reply, std::chrono::duration_cast<milliseconds>(steady_clock::now() - start)};
        });
    }

    static void LetItPark() { std::this_thread::sleep_for(milliseconds(300)); }
};

// Long enough that an answer well before it was woken by the change.
constexpr milliseconds kLongWait{20'000};
constexpr milliseconds kShortWait{400};

TEST_F(ChangeWaitTest, ChangeBelowThePathWakesTheWait) {
    Start({"--wait-timeout-ms", std::to_string(kLongWait.count())});
    const auto user = Http().NewUser();
    const auto path = DbPath({user.uid, "Feather"});
    ASSERT_EQ(Http().Put(path, "150", user.token).Change(), 1);

    auto waited = Wait(user, path, 1);
    LetItPark();
    ASSERT_EQ(Http().Put(path, "149", user.token).status, 200);
    const auto result = waited.get();
    EXPECT_LT(result.took, kLongWait / 2);
    EXPECT_EQ(result.reply.Json(), (json{{"change", 2}, {"value", 149}}));
    EXPECT_EQ(result.reply.Change(), 2);

    // A write above the path touches it too.
    auto above = Wait(user, DbPath({user.uid, "Historys", "1", "Main"}), 2);
    LetItPark();
    ASSERT_EQ(Http().Put(DbPath({user.uid, "Historys"}), R"({"2":{"Main":0}})", user.token).status, 200);
    EXPECT_EQ(above.get().reply.Json(), (json{{"change", 3}, {"value", nullptr}}));
}

TEST_F(ChangeWaitTest, ChangeBeforeTheWaitAnswersAtOnce) {
    Start({"--wait-timeout-ms", std::to_string(kLongWait.count())});
    const auto user = Http().NewUser();
    const auto path = DbPath({user.uid, "Feather"});
    ASSERT_EQ(Http().Put(path, "150", user.token).Change(), 1);
    ASSERT_EQ(Http().Put(DbPath({user.uid, "Currency"}), "5", user.token).Change(), 2);

    const auto result = Wait(user, path, 0).get();
    EXPECT_LT(result.took, kLongWait / 2);
    EXPECT_EQ(result.reply.Json(), (json{{"change", 2}, {"value", 150}}));
}

TEST_F(ChangeWaitTest, WithoutAChangeBelowThePathTheWaitEndsAtItsTimeout) {
    Start({"--wait-timeout-ms", std::to_string(kShortWait.count())});
    const auto user = Http().NewUser();
    const auto path = DbPath({user.uid, "Feather"});
    ASSERT_EQ(Http().Put(path, "150", user.token).Change(), 1);

    auto waited = Wait(user, path, 1);
    LetItPark();
    ASSERT_EQ(Http().Put(DbPath({user.uid, "FeatherOld"}), "1", user.token).status, 200);
    const auto result = waited.get();
    EXPECT_GE(result.took, kShortWait);
    EXPECT_EQ(result.reply.Json(), (json{{"change", 2}, {"value", 150}}));
}

TEST_F(ChangeWaitTest, WaitsHoldNoThread) {
    Start({"--wait-timeout-ms", std::to_string(kLongWait.count())});
    const auto user = Http().NewUser();
    const auto path = DbPath({user.uid, "Feather"});
    // More waits than the server has threads.
    std::vector<std::future<Waited>> waits;
    for (int i = 0; i < 40; ++i) waits.push_back(Wait(user, path, 0));
    LetItPark();

    EXPECT_EQ(Http().Get("/time").status, 200);
    ASSERT_EQ(Http().Put(path, "7", user.token).status, 200);
    for (auto& waited : waits) {
        const auto result = waited.get();
        EXPECT_LT(result.took, kLongWait / 2);
        EXPECT_EQ(result.reply.Json(), (json{{"change", 1}, {"value", 7}}));
    }
}

TEST_F(ChangeWaitTest, StoppingTheServerAnswersParkedWaits) {
    Start({"--wait-timeout-ms", std::to_string(kLongWait.count())});
    const auto user = Http().NewUser();
    auto waited = Wait(user, DbPath({user.uid, "Feather"}), 0);
    LetItPark();
    EXPECT_EQ(Server().Stop(), 0);
    const auto result = waited.get();
    EXPECT_LT(result.took, kLongWait / 2);
    EXPECT_EQ(result.reply.status, 200);
}

}  // namespace
}  // namespace velmora::server::testing_support
