/*
 * Checks the database client against a running test server: the order of operations, batching,
 * refusals, outages and listeners. Writes return tasks at once and gather in a batch, which goes
 * out as one request when the frame ends, when a read follows, or when the client waits for its
 * pending writes. The count of applied requests shows how operations were grouped. That count
 * belongs to the shared default database, so tests compare it with a value taken at their start.
 * The tests sign up new users, so each works on nodes that begin empty.
 */
#include "platform/services/database.h"

#include <gmock/gmock.h>

#include "platform/services/http.h"
#include "server_fixture.h"

namespace velmora::services {
namespace {

using testing::HasSubstr;

class DatabaseTest : public testing_support::ServerTest {
protected:
    static DatabaseReference Node(const std::string& uid) { return Database::Default().Root().Child(uid); }

    // The read ends the open batch, so the text includes the writes issued before the call. A read
    // that fails or times out marks the test as failed and yields "(failed)", which matches none
    // of the expected texts.
    static std::string RawJson(const DatabaseReference& reference) {
        const Task<Snapshot> read = reference.GetValue();
        EXPECT_TRUE(Complete(read));
        // Error() is asked for only when the task has completed and failed, not when it merely
        // timed out.
        EXPECT_TRUE(read.Succeeded()) << (read.IsCompleted() && !read.Succeeded() ? read.Error().message : "");
        return read.Succeeded() ? read.Result().RawJson() : "(failed)";
    }

    // ASSERT_TRUE returns from this helper only, so after a task that never completes the calling
    // test still goes on.
    static void ExpectSucceeded(const std::vector<Task<>>& tasks) {
        for (const auto& task : tasks) {
            ASSERT_TRUE(Complete(task));
            EXPECT_TRUE(task.Succeeded()) << task.Error().message;
        }
    }

    // Another client of the same user, straight on the wire.
    void PutElsewhere(const std::string& path, const std::string& json) {
        // Uses the signed-in user's token but goes round the Database object, so the client can
        // learn of this change only from the server.
        const auto call = Send({.method = "PUT",
                                .url = Address() + "/db/" + path,
                                .headers = {{"Authorization", "Bearer " + Authentication::Default().Token()},
                                            {"Content-Type", "application/json"}},
                                .body = json});
        ASSERT_TRUE(RunUntil([&] { return call->IsDone(); }));
        EXPECT_EQ(call->Response().result, HttpResult::kSuccess) << call->Response().body;
    }
};

TEST_F(DatabaseTest, OperationsReachTheServerInTheOrderIssued) {
    const DatabaseReference feather = Node(SignUp().uid).Child("Feather");
    const long applied = Database::Default().AppliedRequests();
    // All in one frame: each read ends the batch before it, so that it sees the writes issued earlier.
    const Task<> first = feather.SetValue(1);
    const Task<Snapshot> firstRead = feather.GetValue();
    const Task<> second = feather.SetValue(2);
    const Task<Snapshot> secondRead = feather.GetValue();
    // Operations complete in the order issued, so once the last read is done the three before it
    // must be done as well.
    ASSERT_TRUE(Complete(secondRead));
    ExpectSucceeded({first, second});
    ASSERT_TRUE(firstRead.IsCompleted() && firstRead.Succeeded());
    EXPECT_EQ(firstRead.Result().AsInteger(), 1);
    EXPECT_EQ(secondRead.Result().AsInteger(), 2);
    EXPECT_EQ(secondRead.Result().Key(), "Feather");
    // Each read closed the batch before it, so the two writes and two reads made four requests.
    EXPECT_EQ(Database::Default().AppliedRequests(), applied + 4);
    EXPECT_FALSE(Database::Default().HasPendingWrites());
}

TEST_F(DatabaseTest, AFramesWritesTravelAsOneRequestAndKeepTheirValues) {
    const DatabaseReference user = Node(SignUp().uid);
    // Fixes the time the server goes by, so that the value written by ServerTimestamp is known
    // beforehand.
    SetServerHeader("X-Velmora-Clock", "1700000000123");
    const long applied = Database::Default().AppliedRequests();
    // Eight writes of different types in one batch. Their order counts: Store is set with
    // month_box and start_box, then month_box is removed, which leaves {"start_box":1}.
    const std::vector<Task<>> writes = {
        user.Child("Currency").SetValue(std::int32_t{5}),
        user.Child("ADSTimer").SetValue(std::int64_t{1700000000000}),
        user.Child("BonusIsGet").SetValue(false),
        user.Child("Historys/abc_1/SavesProgress/1/NewName").SetValue(std::string("Анна \"Ёж\"")),
        user.Child("BonusTime").SetValue(ServerTimestamp{}),
        user.Child("Historys/abc_1/Main").SetRawJson("0"),
        user.Child("Store").SetRawJson(R"({"month_box":1, "start_box":1})"),
        user.Child("Store/month_box").Remove(),
    };
    EXPECT_TRUE(Database::Default().HasPendingWrites());
    Database::Default().EndFrame();
    ExpectSucceeded(writes);
    // Cleared before the checks that follow, so the fixed clock does not leak into later requests.
    SetServerHeader("X-Velmora-Clock", "");
    EXPECT_EQ(Database::Default().AppliedRequests(), applied + 1);
    // The keys come back sorted, not in the order written: Currency was issued first but stands
    // after the Bonus keys.
    EXPECT_EQ(RawJson(user), R"({"ADSTimer":1700000000000,"BonusIsGet":false,"BonusTime":1700000000123,"Currency":5,)"
                             R"("Historys":{"abc_1":{"Main":0,"SavesProgress":{"1":{"NewName":"Анна \"Ёж\""}}}},)"
                             R"("Store":{"start_box":1}})");
}

TEST_F(DatabaseTest, AFramesWritesAreAppliedAllOrNothing) {
    // The second sign-up makes its user the current one, so this first user's node is foreign to
    // the writes below.
    const std::string other = SignUp().uid;
    const DatabaseReference user = Node(SignUp().uid);
    // Only the middle write is forbidden. The two around it would be accepted on their own, so
    // they show whether one refusal takes the whole batch down.
    const std::vector<Task<>> frame = {
        user.Child("Currency").SetValue(4),
        Node(other).Child("Currency").SetValue(1000),
        user.Child("Feather").SetValue(140),
    };
    Database::Default().EndFrame();
    for (const auto& task : frame) {
        ASSERT_TRUE(Complete(task));
        ASSERT_FALSE(task.Succeeded());
        EXPECT_EQ(task.Error().code, auth_error::kForbidden);
    }
    // Null means that neither Currency nor Feather was stored.
    EXPECT_EQ(RawJson(user), "null");
    EXPECT_THAT(Lines(), testing::Contains(HasSubstr("was refused")));

    // The queue goes on after a refusal, reads included.
    const Task<Snapshot> foreign = Node(other).GetValue();
    const Task<> next = user.Child("Currency").SetValue(4);
    ASSERT_TRUE(Complete(foreign));
    EXPECT_EQ(foreign.Error().code, auth_error::kForbidden);
    ExpectSucceeded({next});
    EXPECT_EQ(RawJson(user), R"({"Currency":4})");
}

TEST_F(DatabaseTest, WritesIssuedWhileTheServerIsDownArriveInOrderOnceItIsBack) {
    const DatabaseReference user = Node(SignUp().uid);
    // Stopped only after the sign-up, which needs the server.
    StopServer();
    // Three batches build up while the server is down: Count 1 with List/a, then Count 2, then the
    // two List changes, which the read closes. Applied in order they leave Count at 2 and only b
    // in List; any other order of the Count writes would leave 1.
    std::vector<Task<>> writes = {user.Child("Count").SetValue(1), user.Child("List/a").SetValue("first")};
    Database::Default().EndFrame();
    writes.push_back(user.Child("Count").SetValue(2));
    Database::Default().EndFrame();
    writes.push_back(user.Child("List/a").Remove());
    writes.push_back(user.Child("List/b").SetValue("second"));
    const Task<Snapshot> read = user.GetValue();

    // The wait is expected to run out: a stopped server must delay the operations, not fail them.
    EXPECT_FALSE(RunUntil([&] { return read.IsCompleted(); }, std::chrono::milliseconds(800)));
    for (const auto& task : writes) EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(Database::Default().HasPendingWrites());
    const auto start = std::chrono::steady_clock::now();
    // Gives up after its 0.3 seconds although the writes are still queued; they are kept, and
    // arrive once the server is back.
    Database::Default().WaitForPendingWrites(0.3);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_THAT(Lines(), testing::Contains(HasSubstr("waits for the server")));

    StartServer();
    ASSERT_TRUE(Complete(read));
    ExpectSucceeded(writes);
    ASSERT_TRUE(read.Succeeded()) << read.Error().message;
    EXPECT_EQ(read.Result().RawJson(), R"({"Count":2,"List":{"b":"second"}})");
    EXPECT_FALSE(Database::Default().HasPendingWrites());
}

// The ten seconds are an upper limit. No pending writes and a successful task afterwards show that
// the call itself sent the open batch.
TEST_F(DatabaseTest, WaitingForPendingWritesEndsOnceTheyAreApplied) {
    const DatabaseReference user = Node(SignUp().uid);
    const Task<> write = user.Child("Currency").SetValue(3);
    // Without a frame's end: quitting sends what the frame had issued.
    Database::Default().WaitForPendingWrites(10);
    EXPECT_FALSE(Database::Default().HasPendingWrites());
    ExpectSucceeded({write});
}

TEST_F(DatabaseTest, InvalidKeysAreRefusedAndNothingIsSent) {
    const DatabaseReference user = Node(SignUp().uid);
    const long applied = Database::Default().AppliedRequests();
    // Lines logged by the sign-up and earlier steps are counted here, so that they can be cut off
    // before the comparison below.
    const std::size_t linesBefore = Lines().size();
    // Each entry breaks a different rule: a dot, an empty key inside a path, an empty child, a
    // control character, a reference without a path, text that is not UTF-8, and JSON that is cut
    // short.
    const std::vector<Task<>> refused = {
        user.Child("a.b").SetValue(1),
        user.Child("Stats//Count").Remove(),
        user.Child("x").Child("").SetRawJson("1"),
        user.Child("bad\x01key").SetValue(true),
        DatabaseReference().SetValue(1),
        user.Child("Name").SetValue(std::string("\xff")),
        user.Child("Store").SetRawJson("{\"a\":"),
    };
    const Task<Snapshot> read = user.Child("#").GetValue();
    // The subscription is refused as well, and its callback fails the test if it is ever called.
    const Subscription listening = user.Child("$").ValueChanged([](const Snapshot&) { ADD_FAILURE(); });
    for (const auto& task : refused) {
        // Nothing has run the main thread's work since the calls, so a refused task must be
        // complete when it is returned.
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.Succeeded());
    }
    ASSERT_TRUE(read.IsCompleted());
    EXPECT_FALSE(read.Succeeded());
    EXPECT_FALSE(Database::Default().HasPendingWrites());

    const std::vector<std::string> lines = Lines();
    const std::vector<std::string> logged(lines.begin() + static_cast<long>(linesBefore), lines.end());
    // One line for each refusal, in the order issued: seven writes, the read and the listener.
    EXPECT_THAT(logged,
                testing::ElementsAre(HasSubstr(user.Path() + "/a.b"), HasSubstr("Stats//Count"),
                                     HasSubstr(user.Path() + "/x/"), HasSubstr("bad\x01key"), HasSubstr("never set"),
                                     HasSubstr("not UTF-8"), HasSubstr("not JSON"), HasSubstr("/#"), HasSubstr("/$")));
    EXPECT_EQ(RawJson(user), "null");
    // The single request is the read made by RawJson just above, so none of the refused operations
    // reached the server.
    EXPECT_EQ(Database::Default().AppliedRequests(), applied + 1);
}

TEST_F(DatabaseTest, AListenerSeesItsValueAndEachChangeUntilItEnds) {
    const std::string uid = SignUp().uid;
    const DatabaseReference feather = Node(uid).Child("Feather");
    ExpectSucceeded({feather.SetValue(150)});
    // Both lists are declared before the subscriptions whose callbacks refer to them, so they
    // outlive those callbacks.
    std::vector<std::string> seen;
    std::vector<std::string> missing;
    Subscription listening = feather.ValueChanged([&](const Snapshot& value) {
        EXPECT_EQ(value.Key(), "Feather");
        seen.push_back(value.RawJson());
    });
    const Subscription absent =
        Node(uid).Child("Nothing").ValueChanged([&](const Snapshot& value) { missing.push_back(value.RawJson()); });
    // Each listener is first called with the value as it stands, and a node without a value is
    // reported as null.
    ASSERT_TRUE(RunUntil([&] { return seen.size() == 1 && missing.size() == 1; }));
    EXPECT_EQ(seen[0], "150");
    EXPECT_EQ(missing[0], "null");

    PutElsewhere(uid + "/Feather", "151");
    ASSERT_TRUE(RunUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[1], "151");

    // Neither the same value again nor a change beside it is a change of the value. The client's own writes are
    // pending work until the listener has seen them, so the listener is called before a driver's next frame.
    ExpectSucceeded({feather.SetValue(151), Node(uid).Child("Currency").SetValue(5)});
    ASSERT_TRUE(main_thread::WaitForPendingWork(std::chrono::seconds(5)));
    main_thread::RunPosted();
    EXPECT_THAT(seen, testing::ElementsAre("150", "151"));
    // The task is not waited for by itself. Pending work covers both the write and the listener's
    // view of it, so one wait and one run of the posted work must bring 152.
    const Task<> write = feather.SetValue(152);
    Database::Default().EndFrame();
    ASSERT_TRUE(main_thread::WaitForPendingWork(std::chrono::seconds(5)));
    main_thread::RunPosted();
    EXPECT_TRUE(write.Succeeded());
    EXPECT_THAT(seen, testing::ElementsAre("150", "151", "152"));

    // Replacing the subscription with an empty one destroys the old one and ends the listening.
    listening = Subscription();
    PutElsewhere(uid + "/Feather", "153");
    // The condition is never true, so this runs the loop for the full half second and gives an
    // unwanted call time to show up.
    RunUntil([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_THAT(seen, testing::ElementsAre("150", "151", "152"));
    EXPECT_THAT(missing, testing::ElementsAre("null"));
}

}  // namespace
}  // namespace velmora::services
