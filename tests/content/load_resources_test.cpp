/*
 * Runs the real loading component against two local mirrors and checks what it requests,
 * publishes, logs and hands over. The fixture resets the shared state, points the two server
 * settings at the mirrors and records the events and the log. A test publishes files, replaces or
 * removes some of them, opens the loading scene and then steps frames until the loader hands over
 * or shows its failure window. Game time is advanced by hand while the mirrors answer in real
 * time, so the two run side by side.
 */
#include "content/load_resources.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "fake_mirror.h"
#include "platform/engine/stage.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "platform/media/bundle.h"
#include "platform/media/bundle_writer.h"
#include "platform/media/resources.h"
#include "platform/services/bundle_cache.h"
#include "platform/system/log.h"
#include "platform/system/main_thread.h"
#include "platform/ui/image.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing_support::FakeMirror;

// Two seasons with two released episodes each. SeriesReady decides the line of the bundle list:
// season 2, episode 1 is at 2 + 1 - 2 = 1, counted from 0. The id is "Abc", while the bundle names
// in these tests begin with "abc_".
constexpr const char* kDescriptor = R"({
    "HistoryID": "Abc", "SeasonCount": 2, "SeriesInSeason": [2, 2], "SeriesReady": [2, 2],
    "FontColor": "#2A1E14FF", "NameTextPosition": [0, 12, 0], "NameTextWidth": 300, "NamePositionY": 210,
    "NameImageScale": 1, "AsymmetricalMessages": false, "ChoiceButtonsPositionY": -150, "ChoiceButtonsSpace": 40,
    "CurrencyTextPosition": [30, 0, 0], "TypeMessageImageScale": 1, "WardrobeImageFileName": "Room"
})";
// Lines end with a carriage return and a line feed, so a run through the loader covers the
// trimming too.
constexpr std::string_view kCatalogue = "abc_main!3\r\nabc_1_1!4\r\nabc_1_2!5\r\nabc_2_1!6\r\n";
constexpr std::string_view kFiles = "/content/Work/Android/";
// Game time runs ten times as fast as real time, so that the watchdogs' seconds pass quickly.
constexpr float kFrameSeconds = 0.05f;
// The real pause of a frame. Ten seconds of game time are 200 frames, a little over one real
// second, and the 300 ms of a late mirror are up to about 3 s of game time.
constexpr auto kFrameRealTime = std::chrono::milliseconds(5);

// Owns a fresh folder and deletes it with its content on destruction. Copying is ruled out, since
// two owners would delete the same folder.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "velmora-content-XXXXXX").string();
        // mkdtemp writes the final name into the buffer it is given, so the pattern has to be a
        // modifiable string. If it fails, the path stays empty.
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code error;
        // The form with an error code does not throw when a file cannot be deleted, as an
        // exception leaving a destructor would end the process.
        fs::remove_all(_path, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Holds the mirrors, the recorded events and the log of one test. The loader reads its input from
// global services and static data, so SetUp has to put each of these into a known state before the
// scene opens.
class LoadResourcesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Before the bundle cache is first used, which fixes its folder.
        static const TemporaryFolder cacheHome;
        ::setenv("XDG_CACHE_HOME", cacheHome.Path().c_str(), 1);
    }

    void SetUp() override {
        log::Redirect([this](log::Level, std::string_view line) {
            // The test may read the lines while another thread logs, so both sides take this
            // mutex.
            const std::lock_guard lock(_linesMutex);
            _lines.emplace_back(line);
        });
        // A bundle kept from an earlier test could be used without a request, and the request
        // counts would no longer hold.
        fs::remove_all(services::BundleCache::Default().Folder());
        engine::Stage::Get().Clear();
        // These are static and would still hold the bundles of the test before.
        LoadResources::BundleResources.clear();
        LoadResources::BundleDict.clear();

        media::BundleWriter writer(_folder.Path() / "resources");
        // The story's descriptor is the one asset of this resource bundle, under the folder of
        // story 1, which is selected below.
        writer.Add({"Story_1/HistoryData.json", "Story_1/HistoryData.json", media::AssetKind::kText, {}, ""},
                   kDescriptor, true);
        ASSERT_EQ(writer.Finish("resources", 1), std::nullopt);
        const auto bundle = media::Bundle::OpenFile(_folder.Path() / "resources");
        ASSERT_TRUE(bundle) << bundle.ErrorMessage();
        _resources.emplace(*bundle);
        // Services keeps a plain pointer to the fixture's member, which is why TearDown sets it
        // back to null.
        Services().resources = &*_resources;
        Services().settings.contentServerRus = _rus.Address() + "/content";
        Services().settings.contentServerEu = _eu.Address() + "/content";

        // One story at its first episode, outside the wardrobe. Tests of other episodes change the
        // season and episode before they open the scene.
        Data_Main::HistoriesLocalData.assign(1, {});
        Data_Main::CurrentStorySelect = 1;
        Data_Main::CurrentHistory().CurrentSeason = 1;
        Data_Main::CurrentHistory().CurrentSeria = 1;
        Data_Main::IsWardrobeRun = false;
        // Makes the `_rus` mirror the preferred server, which the expected request counts and
        // server changes build on.
        Data_Main::_isRussianUser = true;

        // Progress arrives with a flag that tells animated steps from values set directly. They
        // are kept apart because the animated ones are exact and the others depend on timing.
        _subscriptions.push_back(Events_Manager::Controller_Loading_Change.Subscribe(
            [this](float value, bool isAnimation) { (isAnimation ? _animated : _set).push_back(value); }));
        // A run that succeeds ends in one of two events: this one with a percentage, or ResetGame
        // for a story that is to be restarted.
        _subscriptions.push_back(
            Events_Manager::LoadCharactersData.Subscribe([this](int percent) { _handedOver.push_back(percent); }));
        _subscriptions.push_back(Events_Manager::ResetGame.Subscribe([this] { ++_resets; }));
    }

    void TearDown() override {
        // The scene goes first, while the mirrors, the resources and the log sink that it may use
        // still exist. Tweens and posted calls are cleared next, so that none reaches into the
        // following test.
        engine::Stage::Get().Clear();
        engine::tween::KillAll();
        main_thread::RunPosted();
        Services().resources = nullptr;
        log::Redirect(nullptr);
        if (HasFailure()) {
            // The log is printed just for a failed test, where it shows how far the loader came.
            for (const std::string& line : Lines()) std::cerr << "log: " << line << '\n';
        }
    }

    // A bundle with one table, and `padding` incompressible bytes more.
    std::string BundleBytes(const std::string& name, std::size_t padding = 0) {
        const fs::path file = _folder.Path() / name;
        media::BundleWriter writer(file);
        // The table's content is the bundle's own name, so bundles with different names differ in
        // their bytes.
        writer.Add({"Assets/Table.csv", "Assets/Table.csv", media::AssetKind::kText, {}, ""}, name, true);
        if (padding > 0) {
            std::string noise(padding, '\0');
            // Computed from the index, so the noise is the same on each run.
            for (std::size_t i = 0; i < padding; ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
            writer.Add({"Assets/Noise.bin", "Assets/Noise.bin", media::AssetKind::kData, {}, ""}, noise, false);
        }
        EXPECT_EQ(writer.Finish(name, 1), std::nullopt);
        return ReadFile(file);
    }

    // Takes the bare file name and adds the folder that the loader asks under. Putting a name
    // again replaces its body and its way.
    static void Put(FakeMirror& mirror, std::string_view file, std::string body,
                    FakeMirror::Way way = FakeMirror::Way::kServe) {
        mirror.Serve(std::string(kFiles) + std::string(file), std::move(body), way);
    }
    void PutOnBoth(std::string_view file, const std::string& body) {
        Put(_rus, file, body);
        Put(_eu, file, body);
    }
    // Both mirrors serve the catalogue and the bundles of the first episode. The other mirror answers the probe
    // late, so that the preferred one is used.
    void PublishFirstEpisode() {
        // Tests call this first and then replace or remove single files. In the other order their
        // changes would be overwritten.
        PutOnBoth("abc_main", BundleBytes("abc_main"));
        PutOnBoth("abc_1_1", BundleBytes("abc_1_1"));
        Put(_rus, "BundlesInfo.txt", std::string(kCatalogue));
        Put(_eu, "BundlesInfo.txt", std::string(kCatalogue), FakeMirror::Way::kLate);
    }
    static int Requests(const FakeMirror& mirror, std::string_view file) {
        return mirror.Requests(std::string(kFiles) + std::string(file));
    }

    // The loading scene's objects, as its builder makes them.
    void OpenLoadingScene() {
        engine::Stage& stage = engine::Stage::Get();
        _blackScreen = &stage.Create("BlackScreen").Add<ui::Image>();
        _blackScreen->SetTint(engine::kBlack);
        _window = &stage.Create("WindowConnectionError");
        // Hidden at the start, so a window that is active later was opened by the loader.
        _window->SetActive(false);
        stage.Create("Resources").Add<LoadResources>(*_window, *_blackScreen, false);
    }

    void Frame() {
        // Time moves first, so the components and the tweens of this frame see the new time.
        // Posted calls run last, and their effects are seen by the next update.
        engine::time::AdvanceFrame(kFrameSeconds, kFrameSeconds);
        engine::Stage::Get().Update();
        engine::tween::UpdateAll(kFrameSeconds);
        engine::Stage::Get().Settle();
        main_thread::RunPosted();
        // Gives the mirrors and the transfers real time to make progress between two frames.
        std::this_thread::sleep_for(kFrameRealTime);
    }
    // Frames until `done`, or false once `gameSeconds` have passed.
    template <class Done>
    bool RunUntil(Done done, double gameSeconds = 30) {
        // The limit is in game time. `done` is asked before the first frame, so a condition that
        // already holds costs none, and a condition that is never true simply lets the given time
        // pass.
        const double end = engine::time::Now() + gameSeconds;
        while (!done()) {
            if (engine::time::Now() >= end) return false;
            Frame();
        }
        return true;
    }
    bool HandedOver() const { return !_handedOver.empty() || _resets > 0; }
    // True for success and failure alike, so that a failed run ends at once instead of using up
    // the limit. Tests therefore check afterwards which of the two it was.
    bool Stopped() const { return _window->IsActiveSelf() || HandedOver(); }

    std::vector<std::string> Lines() {
        // Returns a copy, so the caller can search it while logging goes on.
        const std::lock_guard lock(_linesMutex);
        return _lines;
    }
    // Where `line` first stands in the log; -1 when it does not.
    long IndexOf(const std::string& line) {
        const auto lines = Lines();
        const auto found = std::find(lines.begin(), lines.end(), line);
        return found == lines.end() ? -1 : found - lines.begin();
    }
    long Count(std::string_view prefix) {
        const auto lines = Lines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
    }
    static std::vector<std::string> PublishedNames() {
        std::vector<std::string> names;
        for (const auto& bundle : LoadResources::BundleResources) names.push_back(bundle->Name());
        return names;
    }

    // The same text that SetUp puts into the settings, used to build the expected log lines and
    // addresses.
    std::string RusBase() const { return _rus.Address() + "/content"; }
    std::string EuBase() const { return _eu.Address() + "/content"; }

    // Declared first and so destroyed last: the resources are opened from a file in this folder.
    TemporaryFolder _folder;
    std::optional<media::Resources> _resources;
    FakeMirror _rus;
    FakeMirror _eu;
    ui::Image* _blackScreen = nullptr;
    engine::Object* _window = nullptr;
    std::vector<Subscription> _subscriptions;
    std::vector<float> _animated;
    std::vector<float> _set;
    std::vector<int> _handedOver;
    int _resets = 0;
    std::mutex _linesMutex;
    std::vector<std::string> _lines;
};

TEST_F(LoadResourcesTest, AFirstEpisodeFetchesTheMainBundleAndItsOwnAfterTheFadeAndHandsOverAt60) {
    PublishFirstEpisode();
    OpenLoadingScene();
    // Lets 0.9 s of game time pass, which is still within the fade, so the cover is partly visible
    // and neither mirror has been asked.
    RunUntil([] { return false; }, 0.9);
    EXPECT_GT(_blackScreen->Alpha(), 0);
    EXPECT_EQ(_rus.AllRequests() + _eu.AllRequests(), 0) << "nothing is asked before the cover has faded";

    ASSERT_TRUE(RunUntil([&] { return Stopped(); }));
    EXPECT_EQ(_blackScreen->Alpha(), 0);
    EXPECT_THAT(_handedOver, ElementsAre(60));
    EXPECT_EQ(_resets, 0);
    EXPECT_FALSE(_window->IsActiveSelf());
    // Two bundles share the 60 percent of this stage, so each adds 30.
    EXPECT_THAT(_animated, ElementsAre(30, 60));
    for (const float value : _set) EXPECT_THAT(value, testing::AllOf(testing::Ge(0), testing::Le(60)));
    EXPECT_THAT(PublishedNames(), ElementsAre("abc_main", "abc_1_1"));
    ASSERT_EQ(LoadResources::BundleDict.size(), 2u);
    // The dictionary and the list hold the same bundle object, not two loaded copies.
    EXPECT_EQ(LoadResources::BundleDict.at("abc_1_1"), LoadResources::BundleResources[1]);
    // One request for each bundle, both to the preferred mirror. The sum alone would also allow
    // two for one of them, but both bundles are published.
    EXPECT_EQ(Requests(_rus, "abc_main") + Requests(_rus, "abc_1_1"), 2);
    EXPECT_EQ(Requests(_rus, "HistoryData_1") + Requests(_eu, "HistoryData_1"), 0);
    ASSERT_NE(LoadResources::Instance, nullptr);
    EXPECT_EQ(LoadResources::Instance->GetUrl("abc_main"), RusBase() + "/Work/Android/abc_main");
}

TEST_F(LoadResourcesTest, ALaterEpisodeFetchesTheBundlesOfItsLineOfTheList) {
    PublishFirstEpisode();
    PutOnBoth("abc_2_1", BundleBytes("abc_2_1"));
    // Season 2 episode 1 follows the two released episodes of season 1: line 1.
    PutOnBoth("HistoryData_1", "main,1_2\r\nmain,1_1,2_1\r\nmain,2_2\r\n");
    Data_Main::CurrentHistory().CurrentSeason = 2;
    Data_Main::CurrentHistory().CurrentSeria = 1;
    OpenLoadingScene();
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }));
    EXPECT_THAT(_handedOver, ElementsAre(60));
    EXPECT_THAT(PublishedNames(), ElementsAre("abc_main", "abc_1_1", "abc_2_1"));
    // Three bundles now share the 60 percent, 20 for each.
    EXPECT_THAT(_animated, ElementsAre(20, 40, 60));
    EXPECT_EQ(Requests(_rus, "HistoryData_1"), 1);
}

TEST_F(LoadResourcesTest, AStoryMarkedForRestartHandsOverToTheRestart) {
    PublishFirstEpisode();
    // The bundles are still loaded and published. What changes is the final event: a reset instead
    // of the hand-over at 60.
    Data_Main::CurrentHistory().IsResetStory = true;
    OpenLoadingScene();
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }));
    EXPECT_EQ(_resets, 1);
    EXPECT_THAT(_handedOver, testing::IsEmpty());
    EXPECT_THAT(PublishedNames(), ElementsAre("abc_main", "abc_1_1"));
}

TEST_F(LoadResourcesTest, AServerThatDoesNotAnswerTheProbeLeavesTheOther) {
    PublishFirstEpisode();
    // Connections are refused before the scene opens, so the preferred server already fails at the
    // probe and both bundles have to come from the other.
    _rus.Refuse();
    OpenLoadingScene();
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }));
    EXPECT_THAT(_handedOver, ElementsAre(60));
    EXPECT_THAT(Lines(), Contains(RusBase() + " unavailable"));
    EXPECT_EQ(Requests(_eu, "abc_main") + Requests(_eu, "abc_1_1"), 2);
}

TEST_F(LoadResourcesTest, TenSecondsWithoutBytesAbortTheDownloadAndTheRetryGoesToTheOtherServer) {
    PublishFirstEpisode();
    // Half of it arrives at once, so that the first speed window is fast.
    const std::string large = BundleBytes("abc_1_1", 300'000);
    Put(_rus, "abc_1_1", large, FakeMirror::Way::kStall);
    Put(_eu, "abc_1_1", large);
    OpenLoadingScene();
    // Needs more than the usual 30 s, as the fade, 10 silent seconds and a second download follow
    // one another.
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }, 40));
    EXPECT_THAT(_handedOver, ElementsAre(60));

    const long frozen = IndexOf("Download frozen.");
    ASSERT_GE(frozen, 0);
    // The order of the log is fixed: the freeze, the change of server, the failed attempt with the
    // old address, then the retry. The response code is 200 because the headers had arrived before
    // the stall.
    EXPECT_EQ(IndexOf("SERVER CHANGED TO " + EuBase()), frozen + 1);
    const auto lines = Lines();
    EXPECT_THAT(lines[frozen + 2], StartsWith("FAILED BUNDLE\nName: abc_1_1\nURL: " + RusBase() +
                                              "/Work/Android/abc_1_1\nError: aborted\nResponseCode: 200\n"));
    EXPECT_EQ(lines[frozen + 3], "Retrying bundle abc_1_1, attempt 2");
    EXPECT_EQ(Count("SERVER CHANGED TO"), 1);
    // The slow windows after the stall must not reach the speed limit first, or the wrong watchdog
    // would have ended the download.
    EXPECT_EQ(Count("Speed timeout"), 0);
    EXPECT_EQ(Requests(_eu, "abc_1_1"), 1);
    EXPECT_THAT(PublishedNames(), ElementsAre("abc_main", "abc_1_1"));
}

TEST_F(LoadResourcesTest, FiveSlowWindowsInARowSwitchServers) {
    PublishFirstEpisode();
    const std::string large = BundleBytes("abc_1_1", 60'000);
    // At 32 bytes each 50 ms, 60,000 bytes would take over 90 real seconds. Bytes keep arriving,
    // so it is not frozen, and the speed budget has to end it.
    Put(_rus, "abc_1_1", large, FakeMirror::Way::kCrawl);
    Put(_eu, "abc_1_1", large);
    OpenLoadingScene();
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }, 40));
    EXPECT_THAT(_handedOver, ElementsAre(60));

    std::vector<std::string> speedLines;
    for (const std::string& line : Lines()) {
        if (line.starts_with("Low speed") || line.starts_with("Speed") || line.starts_with("SERVER")) {
            // The measured rate varies from run to run, so only the counter in brackets is
            // compared here. The format of the whole line is checked separately below.
            speedLines.push_back(line.starts_with("Low speed") ? line.substr(line.find('(')) : line);
        }
    }
    EXPECT_THAT(speedLines, ElementsAre("(2/10)", "(4/10)", "(6/10)", "(8/10)", "(10/10)",
                                        "Speed timeout. Switching server.", "SERVER CHANGED TO " + EuBase()));
    EXPECT_THAT(Lines(), Contains(testing::MatchesRegex("Low speed detected: [0-9]+\\.[0-9] KB/s \\(2/10\\)")));
    EXPECT_EQ(Count("Retrying bundle abc_1_1, attempt 2"), 1);
    EXPECT_EQ(Requests(_eu, "abc_1_1"), 1);
}

TEST_F(LoadResourcesTest, ABundleThatFailsThreeTimesOpensTheFailureWindowAndHandsNothingOver) {
    PublishFirstEpisode();
    // Both mirrors now answer 404 for this bundle, so changing servers cannot help and the
    // attempts run out.
    _rus.Remove(std::string(kFiles) + "abc_1_1");
    _eu.Remove(std::string(kFiles) + "abc_1_1");
    OpenLoadingScene();
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }));
    // Three more seconds show that nothing is retried or handed over once the window is open.
    RunUntil([] { return false; }, 3);
    EXPECT_TRUE(_window->IsActiveSelf());
    EXPECT_FALSE(HandedOver());

    std::vector<std::string> outline;
    for (const std::string& line : Lines()) {
        if (line.starts_with("FAILED BUNDLE")) {
            const bool notFound = line.find("\nResponseCode: 404\n") != std::string::npos;
            // Keeps the name and whether the status was 404, and drops the address, which changes
            // with the port and the server.
            outline.push_back(line.substr(0, line.find("\nURL")) + (notFound ? " 404" : " ?"));
        } else if (line.starts_with("Retrying") || line.starts_with("Could not")) {
            outline.push_back(line);
        }
    }
    EXPECT_THAT(outline, ElementsAre("FAILED BUNDLE\nName: abc_1_1 404", "Retrying bundle abc_1_1, attempt 2",
                                     "FAILED BUNDLE\nName: abc_1_1 404", "Retrying bundle abc_1_1, attempt 3",
                                     "FAILED BUNDLE\nName: abc_1_1 404",
                                     "Could not load bundle abc_1_1 after 3 attempts. Stopping."));
    // The current server, the other, then the first again.
    EXPECT_EQ(Requests(_rus, "abc_1_1"), 2);
    EXPECT_EQ(Requests(_eu, "abc_1_1"), 1);
    // The main bundle was loaded before the failure and stays published.
    EXPECT_THAT(PublishedNames(), ElementsAre("abc_main"));
}

TEST_F(LoadResourcesTest, ADamagedBundleIsAFailedAttemptThatTheOtherServerMakesGood) {
    PublishFirstEpisode();
    // The mirror answers 200 with the full length, so the transfer itself succeeds. The attempt
    // fails when the content is opened as a bundle.
    Put(_rus, "abc_1_1", std::string(20'000, '\x50'));
    OpenLoadingScene();
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }));
    EXPECT_THAT(_handedOver, ElementsAre(60));
    EXPECT_THAT(Lines(), Contains(testing::AllOf(StartsWith("FAILED BUNDLE\nName: abc_1_1\n"),
                                                 HasSubstr("Error: not a bundle"))));
    EXPECT_EQ(Requests(_eu, "abc_1_1"), 1);
    EXPECT_THAT(PublishedNames(), ElementsAre("abc_main", "abc_1_1"));
}

// What leaves the download without the data that it needs opens the failure window, with the reason in the log.
class LoadResourcesStuckTest;
// One way to get stuck. `prepare` is a plain function pointer, so its lambdas capture nothing and
// reach the fixture through the parameter. The class is declared ahead because it in turn takes
// this struct as its parameter type.
struct Stuck {
    const char* name;
    void (*prepare)(LoadResourcesStuckTest& test);
    // Compared with a whole log line, not a part of one.
    const char* reason;
};

// Its helpers are public because the lambdas of the table stand outside the class and cannot use
// the protected members of the base.
class LoadResourcesStuckTest : public LoadResourcesTest, public testing::WithParamInterface<Stuck> {
public:
    static void AtEpisode(int season, int episode) {
        Data_Main::CurrentHistory().CurrentSeason = season;
        Data_Main::CurrentHistory().CurrentSeria = episode;
    }
    // Hides the helper of the base to add the way in which both mirrors answer.
    void PutOnBoth(std::string_view file, const std::string& body, FakeMirror::Way way = FakeMirror::Way::kServe) {
        Put(_rus, file, body, way);
        Put(_eu, file, body, way);
    }
    void RemoveFromBoth(std::string_view file) {
        _rus.Remove(std::string(kFiles) + std::string(file));
        _eu.Remove(std::string(kFiles) + std::string(file));
    }
};

TEST_P(LoadResourcesStuckTest, OpensTheFailureWindow) {
    PublishFirstEpisode();
    // Runs after publishing, so that it can spoil what is there, and before the scene opens, so
    // that the loader meets it from the start.
    GetParam().prepare(*this);
    OpenLoadingScene();
    ASSERT_TRUE(RunUntil([&] { return Stopped(); }));
    EXPECT_TRUE(_window->IsActiveSelf());
    EXPECT_FALSE(HandedOver());
    EXPECT_THAT(Lines(), Contains(GetParam().reason));
}

// Cases about the bundle list first move to an episode after the first, since the first one loads
// without a list. "ListFails" needs nothing more: the list is not among the published files, so
// both mirrors answer 404.
const Stuck kStuck[] = {
    {"NoCatalogue", [](LoadResourcesStuckTest& test) { test.RemoveFromBoth("BundlesInfo.txt"); },
     "Can't load bundles information"},
    {"UnreadableVersion",
     [](LoadResourcesStuckTest& test) { test.PutOnBoth("BundlesInfo.txt", "abc_main!3\nabc_1_1!four\n"); },
     "BundlesInfo.txt gives abc_1_1 no valid version"},
    {"ListFails", [](LoadResourcesStuckTest&) { LoadResourcesStuckTest::AtEpisode(1, 2); },
     "HistoryData_1 failed: HTTP status 404"},
    {"ListLacksTheLine",
     [](LoadResourcesStuckTest& test) {
         LoadResourcesStuckTest::AtEpisode(1, 3);
         test.PutOnBoth("HistoryData_1", "main,1_2\n");
     },
     "HistoryData_1 has no line for season 1, episode 3"},
    {"ListTakesOverTenSeconds",
     [](LoadResourcesStuckTest& test) {
         LoadResourcesStuckTest::AtEpisode(1, 2);
         // Sends 500 of the 1000 bytes and then nothing, so a partial answer must not be taken for
         // the list.
         test.PutOnBoth("HistoryData_1", std::string(1000, 'm'), FakeMirror::Way::kStall);
     },
     "HistoryData_1 failed: no answer within 10 s"},
    {"TokenLeadsElsewhere",
     [](LoadResourcesStuckTest& test) {
         LoadResourcesStuckTest::AtEpisode(1, 2);
         // The escaped slash could lead out of the folder once decoded. Of the token's faults, the
         // log names the two dots.
         test.PutOnBoth("HistoryData_1", "main,..%2f1_2\n");
     },
     "HistoryData_1: the bundle token \"..%2f1_2\" holds \"..\""},
};

// The names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, LoadResourcesStuckTest, testing::ValuesIn(kStuck),
                         [](const testing::TestParamInfo<Stuck>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
