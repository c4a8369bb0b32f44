/*
 * Drives the JSON tree under /db over HTTP with single writes, deletes and batches, then compares
 * statuses, bodies and the change number that replies carry. Tests create their own users, and
 * paths are built below the user's uid, so the expected trees and change numbers start from an
 * empty node. Refused requests are followed by a check that the stored data or the change number
 * has not moved.
 */
#include "platform/text/strings.h"
#include "server_test.h"

namespace velmora::server::testing_support {
namespace {

using nlohmann::json;

class TreeTest : public ServerTest {
protected:
    // A path below the user's node, keys joined by "/"; "" is the node itself.
    std::string UserPath(const User& user, const std::string& relative) const {
        // The uid is the first key: "a/b" gives uid, "a", "b". An empty relative path skips the
        // split, so the list is the uid alone.
        std::vector<std::string> keys{user.uid};
        if (!relative.empty()) {
            for (const auto& key : text::Split(relative, '/')) keys.push_back(key);
        }
        return DbPath(keys);
    }
};

// One request of a case; the path is relative to the user's node, and the body is empty for a
// DELETE.
struct Write {
    std::string method;
    std::string path;
    std::string body;
};

// The writes run in the order listed, then one read is compared with the expected text exactly, so
// key order and spacing count as well as values.
struct TreeCase {
    const char* name;
    std::vector<Write> writes;
    std::string read;
    std::string expected;
};

TEST_F(TreeTest, WritesThenReads) {
    // Two cases need their numbers explained. Keys "10", "9", "-1" and "2" sort as numbers into
    // -1, 2, 9, 10, while "07" has a leading zero, counts as text and sorts by bytes before "A",
    // "b" and "Я". Among the integers, 9007199254740993 is 2^53 + 1, which a double cannot hold,
    // and max and min are the signed 64-bit limits, so passing them through a double would change
    // the digits.
    const TreeCase cases[] = {
        {"a set below a path merges with what is there",
         {{"PUT", "a", R"({"b":{"c":1}})"}, {"PUT", "a/b/d", "2"}},
         "a",
         R"({"b":{"c":1,"d":2}})"},
        {"a set replaces the whole value at its path",
         {{"PUT", "a", R"({"b":1,"c":2})"}, {"PUT", "a", R"({"d":3})"}},
         "a",
         R"({"d":3})"},
        {"a write below a number makes it an object",
         {{"PUT", "Main", "0"}, {"PUT", "Main/MaxPath", R"("1_2")"}},
         "Main",
         R"({"MaxPath":"1_2"})"},
        {"removing the last child removes the parents",
         {{"PUT", "a", R"({"b":{"c":1}})"}, {"DELETE", "a/b/c", ""}},
         "",
         "null"},
        {"a null write removes the value",
         {{"PUT", "a", R"({"b":1,"c":2})"}, {"PUT", "a/b", "null"}},
         "a",
         R"({"c":2})"},
        {"an object of nulls and empty objects writes nothing", {{"PUT", "a", R"({"x":null,"y":{}})"}}, "a", "null"},
        {"whole-number keys come first, by value, then the rest by bytes",
         {{"PUT", "a", R"({"b":1,"10":2,"9":3,"A":4,"-1":5,"07":6,"Я":7,"2":8})"}},
         "a",
         R"({"-1":5,"2":8,"9":3,"10":2,"07":6,"A":4,"b":1,"Я":7})"},
        {"Cyrillic text and keys are kept as UTF-8",
         {{"PUT", "Персонажи", R"({"Имя":"Анна \"Мария\"","ёлка":"\u0436"})"}},
         "Персонажи",
         R"({"Имя":"Анна \"Мария\"","ёлка":"ж"})"},
        {"integers keep every digit",
         {{"PUT", "a", R"({"max":9223372036854775807,"min":-9223372036854775808,"odd":9007199254740993,"x":1.5})"}},
         "a",
         R"({"max":9223372036854775807,"min":-9223372036854775808,"odd":9007199254740993,"x":1.5})"},
        {"bools and strings keep their types",
         {{"PUT", "a", R"({"t":true,"f":false,"s":"2"})"}},
         "a",
         R"({"f":false,"s":"2","t":true})"},
        {"the timestamp placeholder is the server's time",
         {{"PUT", "CurrentTime", R"({".sv":"timestamp"})"}, {"PUT", "Store", R"({"at":{".sv":"timestamp"}})"}},
         "",
         R"({"CurrentTime":1700000000123,"Store":{"at":1700000000123}})"},
        {"below a leaf there is nothing", {{"PUT", "a", "5"}}, "a/b", "null"},
        {"a removed path reads as null", {{"PUT", "a", "5"}, {"DELETE", "a", ""}}, "a", "null"},
    };
    for (const auto& c : cases) {
        // A new user for each case keeps the cases apart: many of them write to the same "a", and
        // some read the whole node.
        const auto user = Http().NewUser();
        for (const auto& write : c.writes) {
            // The header fixes the server's clock at 1700000000123, the number the timestamp case
            // expects in both places.
            const auto reply = Http().Call(write.method, UserPath(user, write.path), write.body, user.token,
                                           {{"X-Velmora-Clock", "1700000000123"}});
            // A failed write ends the test, because the read after it would only compare a tree
            // that was never completed.
            ASSERT_EQ(reply.status, 200) << c.name << ": " << write.path << ": " << reply.body;
            EXPECT_EQ(reply.body, "{}") << c.name;
        }
        const auto read = Http().Get(UserPath(user, c.read), user.token);
        EXPECT_EQ(read.status, 200) << c.name;
        EXPECT_EQ(read.body, c.expected) << c.name;
    }
}

// The change number runs 0, 1, 2, 3: the first read finds 0, the PUT makes it 1, the batch of two
// writes adds one rather than two, and the DELETE makes it 3.
TEST_F(TreeTest, EveryRequestThatWritesIsOneChange) {
    const auto user = Http().NewUser();
    EXPECT_EQ(Http().Get(UserPath(user, "a"), user.token).Change(), 0);
    EXPECT_EQ(Http().Put(UserPath(user, "a"), "1", user.token).Change(), 1);
    const std::string batch =
        json{{"writes", {{{"path", user.uid + "/b"}, {"value", 1}}, {{"path", user.uid + "/c"}, {"value", 2}}}}}.dump();
    EXPECT_EQ(Http().Call("POST", "/db", batch, user.token).Change(), 2);
    EXPECT_EQ(Http().Call("DELETE", UserPath(user, "a"), "", user.token).Change(), 3);
    // The lone "{" is unfinished JSON, so the request is refused; its reply still reports the
    // current number, 3, and the read after it shows the same.
    const auto refused = Http().Put(UserPath(user, "a"), "{", user.token);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.Change(), 3);
    EXPECT_EQ(Http().Get(UserPath(user, ""), user.token).Change(), 3);
}

TEST_F(TreeTest, BatchAppliesItsWritesInOrder) {
    const auto user = Http().NewUser();
    const auto at = [&](const std::string& relative) { return user.uid + "/" + relative; };
    // Step by step, "a" becomes {"b":1}, then {"b":1,"c":2}, and the null on "a/b" leaves {"c":2}.
    // Were the null applied before the first write, "b" would survive.
    const json batch = {{"writes",
                         {{{"path", at("a")}, {"value", {{"b", 1}}}},
                          {{"path", at("a/c")}, {"value", 2}},
                          {{"path", at("a/b")}, {"value", nullptr}},
                          {{"path", at("Персонаж")}, {"value", "Анна"}}}}};
    const auto reply = Http().Call("POST", "/db", batch.dump(), user.token);
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(Http().Get(UserPath(user, ""), user.token).body, R"({"a":{"c":2},"Персонаж":"Анна"})");
}

TEST_F(TreeTest, BatchThatFailsInItsMiddleWritesNothing) {
    const auto user = Http().NewUser();
    // This one write takes the change number to 1, the value every refused batch below must still
    // report.
    ASSERT_EQ(Http().Put(UserPath(user, "kept"), "1", user.token).status, 200);
    const auto write = [&](const std::string& relative, const json& value) {
        return json{{"path", user.uid + "/" + relative}, {"value", value}};
    };
    struct Case {
        const char* name;
        json writes;
        long status;
    };
    // Each batch opens with a valid write to "x" and has its faulty entry second, so storing
    // entries while still checking them would leave "x" behind for the final read to find.
    const Case cases[] = {
        {"a node of another", {write("x", 1), {{"path", "System/Codes/A"}, {"value", 1}}, write("y", 2)}, 403},
        {"an illegal key in a path", {write("x", 1), write("a.b", 1), write("y", 2)}, 400},
        {"an illegal key in a value", {write("x", 1), write("y", {{"a$b", 1}})}, 400},
        {"an array", {write("x", 1), write("y", json::array({1, 2}))}, 400},
        {"a write without its value", {write("x", 1), {{"path", user.uid + "/y"}}}, 400},
        {"a path that is not text", {write("x", 1), {{"path", 5}, {"value", 1}}}, 400},
    };
    for (const auto& c : cases) {
        const auto reply = Http().Call("POST", "/db", json{{"writes", c.writes}}.dump(), user.token);
        EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.body;
        EXPECT_EQ(reply.Change(), 1) << c.name;
    }
    EXPECT_EQ(Http().Get(UserPath(user, ""), user.token).body, R"({"kept":1})");
}

TEST_F(TreeTest, TokensAndNodesAreChecked) {
    const auto user = Http().NewUser();
    const auto other = Http().NewUser();
    // Signing in again gives a second token to sign out, while user.token stays valid for the
    // cases below.
    const std::string signedOut = Http().SignIn(user.email, "secret-password").Json()["token"];
    ASSERT_EQ(Http().Call("POST", "/auth/sign-out", "", signedOut).status, 200);
    ASSERT_EQ(Http().Put(DbPath({other.uid, "Feather"}), "150", other.token).status, 200);

    struct Case {
        const char* name;
        std::string method;
        std::string path;
        std::string token;
        long status;
    };
    const std::string own = DbPath({user.uid, "Feather"});
    // Under System, only Codes and a key below it may be read; its parent, a sibling and a write
    // below Codes get 403. A user's own node takes both reads and writes, but a bad token is
    // refused there with 401.
    const Case cases[] = {
        {"no token", "GET", own, "", 401},
        {"an unknown token", "GET", own, "not-a-token", 401},
        {"a signed-out token", "PUT", own, signedOut, 401},
        {"another user's node", "GET", DbPath({other.uid, "Feather"}), user.token, 403},
        {"a write to another user's node", "PUT", DbPath({other.uid, "Feather"}), user.token, 403},
        {"the root", "GET", "/db", user.token, 403},
        {"the root, with a slash", "GET", "/db/", user.token, 403},
        {"a write under System", "PUT", DbPath({"System", "Codes", "FREE"}), user.token, 403},
        {"a read of System", "GET", DbPath({"System"}), user.token, 403},
        {"a read of System beside its codes", "GET", DbPath({"System", "Prices"}), user.token, 403},
        {"the codes", "GET", DbPath({"System", "Codes"}), user.token, 200},
        {"a code", "GET", DbPath({"System", "Codes", "FREE"}), user.token, 200},
        {"the user's own node", "PUT", own, user.token, 200},
    };
    for (const auto& c : cases) {
        const auto reply = Http().Call(c.method, c.path, c.method == "PUT" ? "1" : "", c.token);
        EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.body;
        // The code in the body follows the status: 401 goes with 16, 403 with 17, and an accepted
        // request with 0.
        EXPECT_EQ(reply.Code(), c.status == 401 ? 16 : c.status == 403 ? 17 : 0) << c.name;
        // A 403 reply must still carry a change number of 0 or more, while a 401 must yield a
        // negative one.
        EXPECT_EQ(reply.Change() >= 0, c.status != 401) << c.name;
    }
    // The refused PUT sent "1" to this path, so 150 shows that it changed nothing.
    EXPECT_EQ(Http().Get(DbPath({other.uid, "Feather"}), other.token).body, "150");
}

}  // namespace
}  // namespace velmora::server::testing_support
