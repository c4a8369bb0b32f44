#include <filesystem>

#include "server_test.h"

namespace velmora::server::testing_support {
namespace {

using velmora::testing_support::WriteFile;

std::string Nested(int levels, const std::string& leaf = "1") {
    std::string body;
    for (int i = 0; i < levels; ++i) body += R"({"k":)";
    return body + leaf + std::string(static_cast<std::size_t>(levels), '}');
}

TEST_F(ServerTest, HostileWritesAreRefusedAndTheServerGoesOn) {
    const auto user = Http().NewUser();
    const std::string node = "/db/" + user.uid;
    struct Case {
        const char* name;
        std::string path;
        std::string body;
    };
    const Case cases[] = {
        {"malformed JSON", node + "/a", R"({"b":)"},
        {"two values", node + "/a", "1 2"},
        {"no body", node + "/a", ""},
        {"invalid UTF-8", node + "/a", "\"\xff\xfe\""},
        {"a dot in the path", node + "/a.b", "1"},
        {"an escaped hash in the path", node + "/a%23b", "1"},
        {"an escaped dollar in the path", node + "/%24a", "1"},
        {"escaped brackets in the path", node + "/%5Ba%5D", "1"},
        {"an escaped slash inside a key", node + "/a%2Fb", "1"},
        {"a control character in the path", node + "/a%01", "1"},
        {"an empty key in the path", node + "//a", "1"},
        {"a path that ends in a slash", node + "/a/", "1"},
        {"a dot in a key of the value", node + "/a", R"({"b.c":1})"},
        {"an empty key in the value", node + "/a", R"({"":1})"},
        {"a slash in a key of the value", node + "/a", R"({"b/c":1})"},
        {"a control character in a key of the value", node + "/a", R"({"b\u0007":1})"},
        {"an array", node + "/a", "[1,2]"},
        {"another placeholder", node + "/a", R"({".sv":"increment"})"},
        {"33 levels", node + "/a", Nested(33)},
        {"a hundred thousand brackets", node + "/a", std::string(100'000, '[')},
        {"a body over 1 MiB", node + "/a", "\"" + std::string(1 << 20, 'x') + "\""},
    };
    for (const auto& c : cases) {
        const auto reply = Http().Put(c.path, c.body, user.token);
        EXPECT_EQ(reply.status, 400) << c.name << ": " << reply.body;
        EXPECT_EQ(reply.Code(), 18) << c.name;
    }
    EXPECT_EQ(Http().Get(node, user.token).body, "null");

    EXPECT_EQ(Http().Put(node + "/a", Nested(32), user.token).status, 200);
    EXPECT_EQ(Http().Put(node + "/b", "\"" + std::string((1 << 20) - 2, 'x') + "\"", user.token).status, 200);
    EXPECT_EQ(Http().Call("POST", "/db", "[]", user.token).status, 400);
    EXPECT_EQ(Http().Get(node + "/a?after=soon", user.token).status, 400);
    EXPECT_EQ(Http().Call("GET", "/time", "", "", {{"X-Velmora-Clock", "soon"}}).status, 400);
    EXPECT_EQ(Http().Get("/nothing").status, 404);
    EXPECT_EQ(Http().Get("/time").status, 200);
}

class ContentTest : public ServerTest {
protected:
    void SetUp() override {
        WriteFile(Folder() / "content/Work/Android/BundlesInfo.txt", "maris_1_1;abc\n");
        _large.resize(3 << 20);
        for (std::size_t i = 0; i < _large.size(); ++i) _large[i] = static_cast<char>(i * 7919 % 251);
        WriteFile(Folder() / "content/Work/Android/maris_1_1", _large);
        WriteFile(Folder() / "secret.txt", "secret");
        std::filesystem::create_symlink(Folder() / "secret.txt", Folder() / "content/Work/Android/escape");
        std::filesystem::create_symlink("BundlesInfo.txt", Folder() / "content/Work/Android/inside");
        Start({"--content", (Folder() / "content").string()});
    }

    std::string _large;
};

TEST_F(ContentTest, FilesAreServedUnderBothMirrors) {
    for (const std::string mirror : {"/content", "/mirror"}) {
        const auto list = Http().Get(mirror + "/Work/Android/BundlesInfo.txt");
        EXPECT_EQ(list.status, 200);
        EXPECT_EQ(list.body, "maris_1_1;abc\n");
        const auto bundle = Http().Get(mirror + "/Work/Android/maris_1_1");
        EXPECT_EQ(bundle.status, 200);
        EXPECT_EQ(bundle.headers.at("content-length"), std::to_string(_large.size()));
        EXPECT_TRUE(bundle.body == _large) << mirror;
    }
    EXPECT_EQ(Http().Get("/content/Work/Android/inside").body, "maris_1_1;abc\n");
}

TEST_F(ContentTest, PathsThatLeaveTheFolderAreNotFound) {
    const std::string paths[] = {
        "/content/../secret.txt",
        "/content/Work/../../secret.txt",
        "/content/%2e%2e/secret.txt",
        "/mirror/Work/Android/%2E%2E/%2E%2E/%2e%2e/secret.txt",
        "/content/Work%2F..%2F..%2Fsecret.txt",
        "/content/Work\\..\\..\\secret.txt",
        "/content/Work%5C..%5C..%5Csecret.txt",
        "/content//etc/passwd",
        "/content/%2Fetc%2Fpasswd",
        "/content/Work/Android/escape",
        "/content/Work/Android",
        "/content/Work/Android/missing",
        "/content/Work/Android/BundlesInfo.txt%00.png",
    };
    for (const auto& path : paths) {
        const auto reply = Http().Get(path);
        EXPECT_EQ(reply.status, 404) << path;
        EXPECT_EQ(reply.body.find("secret"), std::string::npos) << path;
    }
    EXPECT_EQ(Http().Get("/content/Work/Android/BundlesInfo.txt").status, 200);
}

TEST_F(ServerTest, WithoutAContentFolderThereIsNoContent) {
    EXPECT_EQ(Http().Get("/content/Work/Android/BundlesInfo.txt").status, 404);
}

}  // namespace
}  // namespace velmora::server::testing_support
