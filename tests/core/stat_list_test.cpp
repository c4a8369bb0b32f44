/*
 * Checks that ParseStatList reads an id and a name from each line, trims spaces around the id only
 * and drops a line without a semicolon.
 */
#include <gmock/gmock.h>

#include "core/stat_list.h"

namespace velmora {
namespace {

TEST(StatList, OneStatALineWithTheIdTrimmedAndTheNameAsWritten) {
    const auto stats = ParseStatList(" courage ;Смелость\ninsight;Чутьё \nnot a stat");
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].Id, "courage");
    EXPECT_EQ(stats[0].Name, "Смелость");
    EXPECT_EQ(stats[1].Name, "Чутьё ");
    EXPECT_EQ(stats[1].Count, 0);
    EXPECT_TRUE(ParseStatList("").empty());
}

}  // namespace
}  // namespace velmora
