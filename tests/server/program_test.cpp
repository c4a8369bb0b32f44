#include <gmock/gmock.h>

#include "server_test.h"

namespace velmora::server::testing_support {
namespace {

using testing::HasSubstr;

TEST_F(ServerTest, AnAcknowledgedWriteSurvivesAKill) {
    const auto user = Http().NewUser();
    const auto path = DbPath({user.uid, "Historys", "1", "SavesProgress", "1", "CurrentScenarioLine"});
    for (int line = 1; line <= 20; ++line) ASSERT_EQ(Http().Put(path, std::to_string(line), user.token).status, 200);

    Server().Kill();
    Start();
    const auto read = Http().Get(path, user.token);
    EXPECT_EQ(read.body, "20");
    EXPECT_EQ(read.Change(), 20);
    EXPECT_EQ(Http().SignIn(user.email, "secret-password").Json()["uid"], user.uid);
}

TEST_F(ServerTest, OperatorSetsAValueFromTheCommandLine) {
    const auto set = RunServerProgram({"--database", Database(), "--set", "System/Codes/ВЕСНА", R"("Feather:10")"});
    ASSERT_EQ(set.status, 0) << set.errors;
    const auto user = Http().NewUser();
    EXPECT_EQ(Http().Get(DbPath({"System", "Codes"}), user.token).body, R"({"ВЕСНА":"Feather:10"})");

    const auto badJson = RunServerProgram({"--database", Database(), "--set", "System/Codes/A", "{"});
    EXPECT_NE(badJson.status, 0);
    EXPECT_THAT(badJson.errors, HasSubstr("not JSON"));
    const auto badPath = RunServerProgram({"--database", Database(), "--set", "System/Co.des", "1"});
    EXPECT_NE(badPath.status, 0);
    EXPECT_THAT(badPath.errors, HasSubstr("System/Co.des"));
}

TEST_F(ServerTest, SandboxIsRefusedBeyondLoopback) {
    const auto refused = RunServerProgram({"--listen", "0.0.0.0:0", "--database", Database(), "--sandbox"});
    EXPECT_NE(refused.status, 0);
    EXPECT_THAT(refused.errors, HasSubstr("loopback"));
    EXPECT_EQ(RunServerProgram({"--help"}).status, 0);
}

TEST_F(ServerTest, SandboxClockStaysWhereTheDriverSetIt) {
    const auto set = Http().Call("GET", "/time", "", "", {{"X-Velmora-Clock", "1700000000000"}});
    EXPECT_EQ(set.body, R"({"now":1700000000000})");
    EXPECT_EQ(Http().Get("/time").body, R"({"now":1700000000000})");

    Start({"--login-strategy", "email_first"});
    EXPECT_EQ(Http().Get("/config").body, R"({"login_strategy":"email_first"})");
    EXPECT_NE(Http().Get("/time").body, R"({"now":1700000000000})");
}

TEST(ServerProgramTest, WithoutSandboxTheClockIsTheSystemsAndTheStrategyHasItsDefault) {
    velmora::testing_support::TemporaryFolder folder;
    ServerProcess server({"--database", (folder / "velmora.db").string()});
    ASSERT_FALSE(server.BaseUrl().empty());
    const Client client(server.BaseUrl());
    const auto now = client.Call("GET", "/time", "", "", {{"X-Velmora-Clock", "1700000000000"}}).Json()["now"];
    EXPECT_GT(now.get<std::int64_t>(), 1700000000000);
    EXPECT_EQ(client.Get("/config").body, R"({"login_strategy":"google_apple_first"})");
    EXPECT_EQ(client.Get("/config").headers.at("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(server.Stop(), 0);
}

}  // namespace
}  // namespace velmora::server::testing_support
