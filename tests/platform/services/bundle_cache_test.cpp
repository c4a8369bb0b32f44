/*
 * Runs a bundle cache against a local mirror that can serve, truncate, stall, oversize or refuse,
 * and checks the outcome of each request together with the files it leaves on disk. Bundles are
 * built with the real writer, put on the mirror under one fixed path, and asked for by address and
 * version number. The waiting helper runs the main thread's posted work while it polls, so a
 * request can finish on the test's own thread. The mirror's request counts show whether an answer
 * came from disk or over the network. Folder, cache and mirror belong to the fixture, so every
 * test starts with an empty cache and fresh counts.
 */
#include "platform/services/bundle_cache.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "../../content/fake_mirror.h"
#include "platform/media/bundle.h"
#include "platform/media/bundle_writer.h"
#include "platform/system/log.h"
#include "platform/system/main_thread.h"
#include "server_fixture.h"

namespace velmora::services {
namespace {

namespace fs = std::filesystem;
using testing_support::FakeMirror;

constexpr std::string_view kTablePath = "Assets/Resources/Abc/Main/Characters.csv";
constexpr std::string_view kPath = "/content/Work/Android/abc_main";

std::string ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Plants a file in the cache before a request. The parent folders are made first because an output
// stream does not create them. The stream is a temporary, so it is flushed and closed by the time
// the function returns.
void WriteFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The names of the files that the cache holds for a bundle name.
std::vector<std::string> FilesOf(const fs::path& folder) {
    std::vector<std::string> names;
    // With an error code, a folder that does not exist gives an empty range instead of an
    // exception, so a cache that made no folder counts as holding no files.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before ElementsAre compares
    // them.
    std::sort(names.begin(), names.end());
    return names;
}

class BundleCacheTest : public testing::Test {
protected:
    void SetUp() override {
        // The sink keeps a pointer to this fixture and takes the lock, so a line may be logged
        // from another thread while a test reads the list.
        log::Redirect([this](log::Level, std::string_view line) {
            const std::lock_guard lock(_linesMutex);
            _lines.emplace_back(line);
        });
    }
    // TearDown runs before the members are destroyed, so no later log line reaches a dead list.
    void TearDown() override { log::Redirect(nullptr); }

    // A bundle of one table whose text tells it apart, with `padding` more bytes stored as they are.
    std::string BundleBytes(std::string_view name, std::string_view table, std::size_t padding = 0) {
        // Built in a folder beside the cache's own, so these files never show up in what FilesOf
        // lists.
        const fs::path file = _folder.Path() / "made" / name;
        fs::create_directories(file.parent_path());
        media::BundleWriter writer(file);
        writer.Add({std::string(kTablePath), std::string(kTablePath), media::AssetKind::kText, {}, ""},
                   std::string(table), true);
        if (padding > 0) {
            std::string noise(padding, '\0');
            // Each byte follows from its index alone, so every run makes the same bundle. For i =
            // 1 the product shifted by 13 is 324027, whose low eight bits are 187.
            for (std::size_t i = 0; i < padding; ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
            writer.Add({"Assets/Noise.bin", "Assets/Noise.bin", media::AssetKind::kData, {}, ""}, noise, false);
        }
        // The bytes are read back only after Finish, since until then the file need not be
        // complete.
        EXPECT_EQ(writer.Finish(std::string(name), 1), std::nullopt);
        return ReadFile(file);
    }

    // Hands back a request that has ended, whether well or badly; the test judges the result. A
    // request that misses the time limit marks the test as failed but does not stop it.
    std::unique_ptr<BundleRequest> Fetch(std::uint32_t version, std::string path = std::string(kPath)) {
        auto request = _cache.Get(_mirror.Address() + path, version);
        EXPECT_TRUE(Finishes(*request)) << path;
        return request;
    }

    // Must be called on the main thread, since it runs the posted work there between short sleeps.
    // It returns false once the limit has passed, so a hung request cannot hang the test.
    static bool Finishes(const BundleRequest& request, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!request.IsDone()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            main_thread::RunPosted();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // A missing table or a failed read comes back as text too, so a comparison with the expected
    // table prints the reason.
    static std::string TableOf(const media::Bundle& bundle) {
        const media::Asset* table = bundle.Find(kTablePath);
        if (!table) return "no table";
        const auto text = bundle.Read(*table);
        return text ? *text : text.ErrorMessage();
    }

    // Returns a copy made under the lock, which the caller can search while more lines arrive.
    std::vector<std::string> Lines() {
        const std::lock_guard lock(_linesMutex);
        return _lines;
    }

    // The cache names a bundle's folder after the last segment of its address, here the end of
    // kPath.
    fs::path NameFolder() const { return _cache.Folder() / "abc_main"; }

    // Declared before the cache, whose initializer uses its path. Members are destroyed in reverse
    // order, so the cache is gone before the folder is.
    testing_support::TemporaryFolder _folder;
    BundleCache _cache{_folder.Path() / "cache"};
    FakeMirror _mirror;
    std::mutex _linesMutex;
    std::vector<std::string> _lines;
};

TEST_F(BundleCacheTest, AGoodDownloadIsStoredAndTheSameVersionIsThenOpenedWithoutARequest) {
    _mirror.Serve(std::string(kPath), BundleBytes("abc_main", "first"));
    const auto downloaded = Fetch(7);
    ASSERT_EQ(downloaded->Result(), HttpResult::kSuccess) << downloaded->Error();
    EXPECT_EQ(downloaded->ResponseCode(), 200);
    EXPECT_EQ(downloaded->DownloadProgress(), 1);
    EXPECT_GT(downloaded->DownloadedBytes(), 0u);
    ASSERT_TRUE(downloaded->Bundle());
    // Read after the file took its final name.
    EXPECT_EQ(TableOf(*downloaded->Bundle()), "first");
    // Exactly one name also means that no partial file stayed beside the stored bundle.
    EXPECT_THAT(FilesOf(NameFolder()), testing::ElementsAre("7.bundle"));

    const auto cached = Fetch(7);
    ASSERT_EQ(cached->Result(), HttpResult::kSuccess) << cached->Error();
    ASSERT_TRUE(cached->Bundle());
    EXPECT_EQ(TableOf(*cached->Bundle()), "first");
    // Still one request after two fetches, so the second bundle was opened from disk.
    EXPECT_EQ(_mirror.Requests(std::string(kPath)), 1);
}

TEST_F(BundleCacheTest, ANewVersionReplacesTheOldOneWhichIsThenFetchedAgain) {
    _mirror.Serve(std::string(kPath), BundleBytes("abc_main", "first"));
    const auto first = Fetch(7);
    ASSERT_TRUE(first->Bundle()) << first->Error();
    // The path stays the same and only the body changes, so it is the version number in the next
    // fetch that makes the cache ask again.
    _mirror.Serve(std::string(kPath), BundleBytes("abc_main", "second"));
    const auto second = Fetch(8);
    ASSERT_TRUE(second->Bundle()) << second->Error();
    EXPECT_EQ(TableOf(*second->Bundle()), "second");
    EXPECT_THAT(FilesOf(NameFolder()), testing::ElementsAre("8.bundle"));
    // A bundle still held reads on after its file is gone.
    EXPECT_EQ(TableOf(*first->Bundle()), "first");

    // Storing version 8 removed version 7, so going back costs a download: 7, 8 and 7 again make
    // three requests. The mirror still serves the second body here, which is why the text is not
    // compared.
    const auto again = Fetch(7);
    ASSERT_TRUE(again->Bundle()) << again->Error();
    EXPECT_EQ(_mirror.Requests(std::string(kPath)), 3);
    EXPECT_THAT(FilesOf(NameFolder()), testing::ElementsAre("7.bundle"));

    // Clearing takes the bundle's whole folder away, so the same version needs a fourth request.
    _cache.ClearCachedVersions("abc_main");
    EXPECT_FALSE(fs::exists(NameFolder()));
    ASSERT_TRUE(Fetch(7)->Bundle());
    EXPECT_EQ(_mirror.Requests(std::string(kPath)), 4);
}

TEST_F(BundleCacheTest, AFailedDownloadLeavesNothingInTheCache) {
    struct Case {
        const char* what;
        std::string body;
        FakeMirror::Way way;
        HttpResult result;
        const char* error;
    };
    const std::string good = BundleBytes("abc_main", "first", 4096);
    // An empty error text is a substring of any message, so the truncated case checks the result
    // alone.
    const Case cases[] = {
        {"truncated", good, FakeMirror::Way::kTruncate, HttpResult::kConnectionError, ""},
        {"rubbish", std::string(5000, 'x'), FakeMirror::Way::kServe, HttpResult::kDataProcessingError, "not a bundle"},
        {"another bundle", BundleBytes("abc_1_1", "other"), FakeMirror::Way::kServe, HttpResult::kDataProcessingError,
         "holds the bundle \"abc_1_1\""},
        {"larger than a bundle may be", good, FakeMirror::Way::kHuge, HttpResult::kDataProcessingError,
         "more than a bundle may have"},
    };
    // The cases share one cache and one version. If a failed body were stored, the next case would
    // open it from disk instead of downloading its own, so the folder must be empty after each
    // round.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        _mirror.Serve(std::string(kPath), test.body, test.way);
        const auto request = Fetch(7);
        EXPECT_EQ(request->Result(), test.result);
        EXPECT_THAT(request->Error(), testing::HasSubstr(test.error));
        EXPECT_EQ(request->Bundle(), nullptr);
        EXPECT_THAT(FilesOf(NameFolder()), testing::IsEmpty());
    }

    _mirror.Remove(std::string(kPath));
    const auto missing = Fetch(7);
    EXPECT_EQ(missing->Result(), HttpResult::kProtocolError);
    EXPECT_EQ(missing->ResponseCode(), 404);
    EXPECT_EQ(missing->Error(), "HTTP status 404");
    EXPECT_THAT(FilesOf(NameFolder()), testing::IsEmpty());

    // From here on the mirror refuses connections. The two bad addresses that follow still end in
    // kDataProcessingError and not kConnectionError, which shows that they were turned down before
    // any connection was tried.
    _mirror.Refuse();
    EXPECT_EQ(Fetch(7)->Result(), HttpResult::kConnectionError);
    // An address whose last segment could lead out of the cache is refused before any request.
    EXPECT_EQ(Fetch(7, "/content/Work/Android/..")->Result(), HttpResult::kDataProcessingError);
    EXPECT_EQ(Fetch(7, "/content/Work/Android/")->Result(), HttpResult::kDataProcessingError);
    EXPECT_FALSE(fs::exists(_cache.Folder() / ".." / "7.bundle"));
}

TEST_F(BundleCacheTest, WhatAKilledDownloadLeftIsNotTakenForABundle) {
    const std::string good = BundleBytes("abc_main", "first");
    // Half a bundle under a partial file's name, as an interrupted download would leave it. The
    // fetch must ignore it, send its one request and end with 7.bundle alone in the folder.
    WriteFile(NameFolder() / "7.part.Ab12Cd", std::string_view(good).substr(0, good.size() / 2));
    _mirror.Serve(std::string(kPath), good);
    const auto request = Fetch(7);
    ASSERT_TRUE(request->Bundle()) << request->Error();
    EXPECT_EQ(_mirror.Requests(std::string(kPath)), 1);
    EXPECT_THAT(FilesOf(NameFolder()), testing::ElementsAre("7.bundle"));
}

TEST_F(BundleCacheTest, ADamagedStoredBundleIsAFailureThatRemovesItWithoutARequest) {
    const std::string good = BundleBytes("abc_main", "first");
    // Unlike the partial file above, this one carries the final name, so the cache takes it for
    // version 7 and finds the damage only on opening it. The last 30 bytes are missing.
    WriteFile(NameFolder() / "7.bundle", std::string_view(good).substr(0, good.size() - 30));
    _mirror.Serve(std::string(kPath), good);
    const auto damaged = Fetch(7);
    EXPECT_EQ(damaged->Result(), HttpResult::kDataProcessingError);
    EXPECT_THAT(damaged->Error(), testing::HasSubstr("damaged cached bundle"));
    // The mirror has a good copy ready, yet the failure is reported without asking for it.
    EXPECT_EQ(_mirror.AllRequests(), 0);
    EXPECT_THAT(FilesOf(NameFolder()), testing::IsEmpty());
    EXPECT_THAT(Lines(), testing::Contains(testing::StartsWith("Bundle cache: removed a damaged bundle: ")));

    // The damaged file is gone, so the next fetch of the same version downloads it and the count
    // goes from 0 to 1.
    ASSERT_TRUE(Fetch(7)->Bundle());
    EXPECT_EQ(_mirror.AllRequests(), 1);
}

TEST_F(BundleCacheTest, AnAbortEndsTheRequestAtOnceAndLeavesNothing) {
    _mirror.Serve(std::string(kPath), BundleBytes("abc_main", "first", 200'000), FakeMirror::Way::kStall);
    auto request = _cache.Get(_mirror.Address() + std::string(kPath), 7);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for the first bytes, so that the abort hits a transfer under way. The deadline keeps a
    // mirror that sends nothing from holding the test for ever.
    while (request->DownloadedBytes() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Gives the mirror time to send all it will before it stalls, which is about half of the body.
    // With 200,000 bytes of padding that half is a little over 100,000, so the later bound of
    // 90,000 leaves some room.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(request->IsDone());
    EXPECT_NEAR(request->DownloadProgress(), 0.5, 0.01);

    request->Abort();
    // Checked without running any posted work: the abort itself must end the request.
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::kConnectionError);
    EXPECT_EQ(request->Error(), "aborted");
    EXPECT_GT(request->DownloadedBytes(), 90'000u);
    // Destroying the request must not wait for the stalled transfer, hence the limit of half a
    // second.
    const auto started = std::chrono::steady_clock::now();
    request.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_THAT(FilesOf(NameFolder()), testing::IsEmpty());
}

}  // namespace
}  // namespace velmora::services
