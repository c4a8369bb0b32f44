/*
 * Checks the planning half of an episode's end: which episode follows, how progress is shared out,
 * and which steps copy the present state to the place where the next episode begins. PlanCopies
 * takes plain data and a snapshot of the slot and returns a list of steps, so no database is
 * needed. Described turns each step into a line of text, which lets a test compare the whole plan
 * including its order.
 */
#include <gmock/gmock.h>

#include "platform/services/snapshot.h"
#include "save/end_seria_plan.h"

namespace velmora {
namespace {

using end_seria::Episode;
using testing::ElementsAre;

// The episode counts are listed by season from 1: after 1/3 of 5 comes 1/4, and after 1/5 comes
// 2/1.
TEST(EndSeriaPlan, TheStoryMovesToTheNextEpisodeOrTheNextSeasonWithNoUpperBound) {
    const struct {
        Episode now;
        std::vector<int> countSeries;
        Episode next;
    } cases[] = {
        {{1, 3}, {5, 4}, {1, 4}},
        {{1, 5}, {5, 4}, {2, 1}},
        {{2, 4}, {5, 4}, {3, 1}},  // the last of the last season: the season after it
    };
    for (const auto& each : cases)
        EXPECT_EQ(end_seria::NextEpisode(each.now, each.countSeries), each.next)
            << each.now.season << "/" << each.now.seria;
}

TEST(EndSeriaPlan, ProgressIsRoundedToTheEvenIntegerOnATie) {
    std::vector<int> stats, others;
    for (int k = 0; k < 6; ++k) stats.push_back(end_seria::Share(k, 6, 15));
    for (int c = 1; c <= 4; ++c) others.push_back(end_seria::Share(c, 4, 30) + 15);
    // The exact shares are 0, 2.5, 5, 7.5, 10 and 12.5; the ties go to 2, 8 and 12, where ordinary
    // rounding would give 3, 8 and 13.
    EXPECT_THAT(stats, ElementsAre(0, 2, 5, 8, 10, 12));
    // 7.5 rounds to 8 and 22.5 to 22, each with 15 added.
    EXPECT_THAT(others, ElementsAre(23, 30, 37, 45));
    // A total of 0 must give 0 and not divide by it.
    EXPECT_EQ(end_seria::Share(0, 0, 10), 0) << "a single image";
}

// Each step as text: "keys=value", "-keys" for a removal, "~" for a wait alone, then " [report]".
std::vector<std::string> Described(const std::vector<end_seria::Step>& steps) {
    std::vector<std::string> lines;
    for (const end_seria::Step& step : steps) {
        // The mark survives only in a step without a write, since both branches below assign the
        // line anew; a wait that comes with a write is therefore not shown.
        std::string line = step.waits ? "~" : "";
        if (step.write) {
            std::string path;
            for (const std::string& key : step.write->keys) path += (path.empty() ? "" : "/") + key;
            if (!step.write->value) {
                line = "-" + path;
            } else {
                line = path + "=";
                std::visit(
                    [&](const auto& value) {
                        using T = std::decay_t<decltype(value)>;
                        // The string is quoted to tell it from a number. The bool test must
                        // precede the integral one, because bool is an integral type and would
                        // print as 1 or 0.
                        if constexpr (std::is_same_v<T, std::string>)
                            line += "\"" + value + "\"";
                        else if constexpr (std::is_same_v<T, bool>)
                            line += value ? "true" : "false";
                        else if constexpr (std::is_integral_v<T>)
                            line += std::to_string(value);
                    },
                    *step.write->value);
            }
        }
        if (step.report) line += (line.empty() ? "[" : " [") + std::to_string(*step.report) + "]";
        lines.push_back(line);
    }
    return lines;
}

// The snapshot holds an earlier copy for many of the values that are now at their default. Each of
// these must give a removal, or the next episode would begin with the old value; a default with no
// earlier copy gives no write.
TEST(EndSeriaPlan, DefaultValuesAreNotCopiedAndACopyThatAnAbandonedRunLeftGoes) {
    episode::Character player;
    player.id = "player";
    player.names = {"Вера"};
    player.currentType = 2;
    player.layer = {
        {.name = "Hair",
         .current = 2,
         .content = std::vector<episode::Content>{{.id = "h1"}, {.id = " h2 ", .available = true}, {.id = "h3"}}},
        {.name = "Dress",
         .current = 0,
         .isTypeDependency = true,
         .content = std::vector<episode::Content>{{.id = "d1"}, {.id = "d2", .available = true}}},
    };
    // The two images part ways: one is available and gets written, the other is not but has an
    // earlier copy to remove.
    player.images = std::vector<episode::Content>{{.id = "pier", .available = true}, {.id = "storm"}};
    episode::Character ilya;
    ilya.id = "ilya";
    ilya.romance = 3;
    ilya.layer = {{.name = "Coat", .current = 0}};
    episode::Character marta;
    marta.id = "marta";
    marta.currentType = 2;
    marta.currentName = 2;
    marta.isNewName = true;
    marta.names = {"Марта"};
    marta.layer = {{.name = "Coat", .current = 1}, {.name = "Hat", .current = 0}};

    // What an earlier run of the same episode copied.
    const auto slot = services::Snapshot::Parse(R"({
        "Stats": {"wit": {"Season1": {"Seria2": 6}}},
        "Player": {"Season1": {"Seria2": {"NewName": "Аня", "Hair": {"h1": 1}, "Dress": {"2": {"d1": 1}}}}},
        "Relations": {"ilya": {"Season1": {"Seria2": {"Friend": 4}}}},
        "Characters": {"ilya": {"Season1": {"Seria2": {"Types": {"Current": 2}, "Coat": {"Current": 3},
                                                      "CurrentName": 2, "NewName": "Илюша"}}}},
        "Images": {"Season1": {"Seria2": {"storm": 1}}}})");
    ASSERT_TRUE(slot);

    const std::vector<end_seria::Step> steps = end_seria::PlanCopies({
        .next = {1, 2},
        .stats = {{.Count = 4, .Id = "courage"}, {.Count = 0, .Id = "wit"}, {.Count = 2, .Id = " charm "}},
        .cast = {player, ilya, marta},
        .wardrobeActive = true,
        .slot = *slot,
    });
    // Three details to follow. The ids " charm " and " h2 " lose their spaces in the paths. Item
    // h1 is unavailable but was copied before, so it is written as 0, while h3 is neither and
    // gives no step. Dress depends on the body type, so its items go under 2, the player's current
    // type, though its Current does not.
    EXPECT_THAT(
        Described(steps),
        ElementsAre(
            // Stats: 3 reports over 15.
            "Stats/courage/Season1/Seria2=4", "Stats/courage/CountSeria=0 [0]", "-Stats/wit/Season1/Seria2 [5]",
            "Stats/charm/Season1/Seria2=2", "Stats/charm/CountSeria=0 [10]",
            // The player has no typed name now.
            "-Player/Season1/Seria2/NewName",
            // Ilya: every default goes where an earlier copy stands, and his one layer
            // waits even where nothing was there.
            "-Relations/ilya/Season1/Seria2/Friend", "Relations/ilya/Season1/Seria2/Romance=3",
            "-Characters/ilya/Season1/Seria2/Types/Current", "-Characters/ilya/Season1/Seria2/Coat/Current",
            "-Characters/ilya/Season1/Seria2/CurrentName", "-Characters/ilya/Season1/Seria2/NewName [30]",
            "Characters/marta/Season1/Seria2/Types/Current=2", "Characters/marta/Season1/Seria2/Coat/Current=1", "~",
            "Characters/marta/Season1/Seria2/CurrentName=2", "Characters/marta/Season1/Seria2/NewName=\"Марта\" [45]",
            // The player's looks are always copied; items when available or copied before,
            // those drawn per body type under the type.
            "Player/Season1/Seria2/Types/Current=2", "Player/Season1/Seria2/Hair/Current=2",
            "Player/Season1/Seria2/Hair/h1=0", "Player/Season1/Seria2/Hair/h2=1 [45]",
            "Player/Season1/Seria2/Dress/Current=0", "Player/Season1/Seria2/Dress/2/d1=0",
            "Player/Season1/Seria2/Dress/2/d2=1 [57]",
            // The gallery: an image missing now loses its earlier copy.
            "Images/Season1/Seria2/pier=1 [70]", "-Images/Season1/Seria2/storm [80]", "WardrobeActiveSave/1_2=true"));
}

// With no stats, layers or other characters, the reports start at 70. The type is written although
// 1 is its default, and the unavailable image, which has no earlier copy, leaves a step with a
// report alone.
TEST(EndSeriaPlan, ACastOfThePlayerAloneGoesFromTheStatsToThePlayersLooks) {
    episode::Character player;
    player.id = "player";
    player.images = std::vector<episode::Content>{{.id = "pier"}};
    const std::vector<end_seria::Step> steps = end_seria::PlanCopies({.next = {2, 1}, .cast = {player}});
    EXPECT_THAT(Described(steps),
                ElementsAre("Player/Season2/Seria1/Types/Current=1", "[70]", "WardrobeActiveSave/2_1=false"));
}

}  // namespace
}  // namespace velmora
