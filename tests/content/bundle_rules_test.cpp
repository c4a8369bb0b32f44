/*
 * Checks the rules that decide which bundles a download needs and when it is given up. The
 * catalogue turns a bundle name into a version, the list turns a season and episode into a line of
 * tokens, and the token check refuses text that could change the address built from it. The
 * watchdog is fed byte totals and times by the fixture, so its tests need neither a network nor
 * real waiting.
 */
#include <gmock/gmock.h>

#include "content/bundle_catalogue.h"
#include "content/bundle_list.h"
#include "content/download_watchdog.h"
#include "platform/system/log.h"
#include "platform/text/strings.h"

namespace velmora::content {
namespace {

TEST(BundleCatalogue, GivesTheVersionOfTheFirstLineThatNamesTheBundle) {
    // Several names stand on more than one line, or in another case, so that the table below can
    // tell the first exact match from a later or a looser one.
    const std::vector<std::string> lines = text::Split(
        "abc_main!17\r\n  abc_1_1 ! 4000000000 !ignored\nABC_1_2!9\nabc_1_2!x\nabc_1_2!5\n"
        "abc_1_3!12\nabc_1_3!not read\n\nabc_2_1\nabc_2_2!-3\nabc_2_3!99999999999\nabc_2_4!\n",
        '\n');
    // An empty version means that the line was found but could not be read, which differs from 0
    // for a name without a line.
    struct Case {
        const char* name;
        std::optional<std::uint32_t> version;
    };
    const Case cases[] = {
        {"abc_main", 17},           // the carriage return is trimmed
        {"abc_1_1", 4000000000},    // the text between the first "!" and the next
        {"abc_1_3", 12},            // the first match wins, later lines are never parsed
        {"abc_9_9", 0},             // no line: version 0
        {"ABC_MAIN", 0},            // names are compared case-sensitively
        {"abc_1_2", std::nullopt},  // "ABC_1_2" does not match; "abc_1_2!x" does and is unreadable
        {"abc_2_1", std::nullopt},  // no "!"
        {"abc_2_2", std::nullopt},  // not unsigned
        {"abc_2_3", std::nullopt},  // beyond 32 bits
        {"abc_2_4", std::nullopt},  // empty
    };
    for (const auto& [name, version] : cases) EXPECT_EQ(CatalogueVersion(lines, name), version) << name;
}

TEST(BundleList, TheFirstEpisodeAndTheWardrobeNeedNoList) {
    EXPECT_TRUE(NeedsNoBundleList(1, 1, false));
    EXPECT_TRUE(NeedsNoBundleList(0, 0, false));
    EXPECT_TRUE(NeedsNoBundleList(3, 4, true));
    EXPECT_FALSE(NeedsNoBundleList(1, 2, false));
    // The first episode of a later season does need the list, so the season counts as well as the
    // episode.
    EXPECT_FALSE(NeedsNoBundleList(2, 1, false));
}

TEST(BundleList, AnEpisodesLineFollowsTheReleasedEpisodesOfTheSeasonsBefore) {
    struct Case {
        std::vector<int> seriesReady;
        int season;
        int episode;
        std::optional<std::size_t> line;
    };
    // The line is zero-based: the released episodes of the seasons before, plus the episode, minus
    // 2, since the very first episode has no line. For {5, 4, 6}, season 3, episode 2 this gives 5
    // + 4 + 2 - 2 = 9. For {0, 3}, season 2, episode 1 it gives -1, hence no line.
    const Case cases[] = {
        {{5}, 1, 2, 0},
        {{5}, 1, 3, 1},
        {{5, 4}, 2, 1, 4},
        {{5, 4, 6}, 3, 2, 9},
        {{5}, 3, 1, std::nullopt},     // the seasons before are not all known
        {{0, 3}, 2, 1, std::nullopt},  // before the first line
    };
    for (const auto& [ready, season, episode, line] : cases) {
        EXPECT_EQ(BundleListLine(ready, season, episode), line) << "season " << season << ", episode " << episode;
    }
}

TEST(BundleList, ALineIsTakenWholeAndTrimmed) {
    // Only the ends of a line are trimmed. The inner space and the empty tokens of the second line
    // stay for whoever splits it.
    constexpr std::string_view kList = "main,1_2\r\n main, 1_3,,x \nmain,2_1\n";
    EXPECT_EQ(BundleListEntry(kList, 0), "main,1_2");
    EXPECT_EQ(BundleListEntry(kList, 1), "main, 1_3,,x");
    EXPECT_EQ(BundleListEntry(kList, 2), "main,2_1");
    EXPECT_EQ(BundleListEntry(kList, 3), std::nullopt);  // after the last line feed
    EXPECT_EQ(BundleListEntry(kList, 4), std::nullopt);
    EXPECT_EQ(BundleListEntry("main,1_2", 0), "main,1_2");
    EXPECT_EQ(BundleListEntry("", 0), std::nullopt);
}

TEST(BundleList, ATokenThatCouldLeadElsewhereIsRefused) {
    struct Case {
        std::string token;
        bool allowed;
    };
    // A single dot, a leading space and letters outside ASCII pass. Refused are "..", both
    // slashes, "?", "#", "%" and control characters including 0x7f. The explicit length of 4 keeps
    // the zero byte inside the string, which would otherwise end at "1".
    const Case cases[] = {
        {"main", true},       {"1_1", true},    {"", true},         {" 1_2", true},
        {"дополнение", true}, {"a.b", true},    {"../x", false},    {"..", false},
        {"a/b", false},       {"a\\b", false},  {"1_1?v=2", false}, {"1_1#top", false},
        {"%2e%2e", false},    {"1_1\r", false}, {"1\t1", false},    {std::string("1\0_1", 4), false},
        {"1_1\x7f", false},
    };
    for (const auto& [token, allowed] : cases) EXPECT_EQ(!TokenFault(token).has_value(), allowed) << token;
    EXPECT_EQ(TokenFault("a/b"), "holds \"/\"");
    EXPECT_EQ(TokenFault("1\t1"), "holds the control character 0x09");
}

// The watchdogs run on the times they are given: frames of 0.5 s here.
class DownloadWatchdogTest : public testing::Test {
protected:
    void SetUp() override {
        // The sink writes into this fixture, so TearDown has to take it out before the fixture is
        // destroyed.
        log::Redirect([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override { log::Redirect(nullptr); }

    // Frames until a verdict other than going on, or `frames` frames, receiving `bytesPerFrame` in each.
    DownloadWatchdog::Verdict Run(int frames, std::uint64_t bytesPerFrame) {
        for (int i = 0; i < frames; ++i) {
            // Time and the byte total carry over from one call to the next, so consecutive runs
            // describe one continuous download.
            now += kFrame;
            bytes += bytesPerFrame;
            const auto verdict = watchdog.Check(bytes, now, kFrame);
            if (verdict != DownloadWatchdog::Verdict::kGoOn) return verdict;
        }
        return DownloadWatchdog::Verdict::kGoOn;
    }

    // A half second is exact in binary, so adding frames up brings no rounding error to the window
    // borders.
    static constexpr float kFrame = 0.5f;
    double now = 100;
    std::uint64_t bytes = 0;
    // Initialised from `now`, which therefore has to be declared before it.
    DownloadWatchdog watchdog{now};
    std::vector<std::string> lines;
};

TEST_F(DownloadWatchdogTest, FiveSlowWindowsInARowGiveUp) {
    // A window lasts 2 s, or four frames. At 1000 bytes a frame the rate is 2000 bytes a second,
    // and the fifth slow window ends with frame 20, at 10 s. Frame 19 is the last that goes on.
    EXPECT_EQ(Run(19, 1000), DownloadWatchdog::Verdict::kGoOn);
    EXPECT_EQ(Run(1, 1000), DownloadWatchdog::Verdict::kTooSlow);
    EXPECT_THAT(lines,
                testing::ElementsAre("Low speed detected: 2.0 KB/s (2/10)", "Low speed detected: 2.0 KB/s (4/10)",
                                     "Low speed detected: 2.0 KB/s (6/10)", "Low speed detected: 2.0 KB/s (8/10)",
                                     "Low speed detected: 2.0 KB/s (10/10)", "Speed timeout. Switching server."));
}

TEST_F(DownloadWatchdogTest, AFastWindowRestoresTheWholeBudget) {
    EXPECT_EQ(Run(12, 1000), DownloadWatchdog::Verdict::kGoOn);
    EXPECT_EQ(Run(4, 100'000), DownloadWatchdog::Verdict::kGoOn);
    EXPECT_EQ(Run(16, 1000), DownloadWatchdog::Verdict::kGoOn);
    EXPECT_EQ(Run(4, 1000), DownloadWatchdog::Verdict::kTooSlow);
    EXPECT_THAT(lines, testing::Contains("Speed recovered. Timer reset.").Times(1));
    EXPECT_EQ(lines[3], "Speed recovered. Timer reset.");
    EXPECT_EQ(lines[4], "Low speed detected: 2.0 KB/s (2/10)");
}

TEST_F(DownloadWatchdogTest, TenSecondsWithoutABytesAreAFrozenDownload) {
    // A first window fast enough that the speed budget is not what gives up.
    EXPECT_EQ(Run(1, 200'000), DownloadWatchdog::Verdict::kGoOn);
    // Frame 1 brought the last bytes, so frame 20 is 9.5 s after them and frame 21 is 10 s after
    // them. By then four slow windows have ended, 8 of 10, so the freeze is reported before the
    // speed budget runs out.
    EXPECT_EQ(Run(19, 0), DownloadWatchdog::Verdict::kGoOn);
    EXPECT_EQ(Run(1, 0), DownloadWatchdog::Verdict::kFrozen);
    EXPECT_EQ(lines.back(), "Download frozen.");
    EXPECT_THAT(lines, testing::Not(testing::Contains("Speed timeout. Switching server.")));
}

}  // namespace
}  // namespace velmora::content
