/*
 * Feeds HistoryData::Parse a complete descriptor and four damaged ones. A good text yields an
 * object whose getters return the values; a bad one yields an empty result and one log line that
 * begins with the name passed as second argument.
 */
#include <gmock/gmock.h>

#include "core/history_data.h"
#include "platform/system/log.h"

namespace velmora {
namespace {

constexpr const char* kDescriptor = R"({
    "HistoryID": "Lighthouse", "SeasonCount": 2, "SeriesInSeason": [2, 1], "SeriesReady": [2, 1],
    "LineCount": ["120", "90"], "FontColor": "#2A1E14FF", "HintColor": [0.5, 0.5, 0.5, 1],
    "NameTextPosition": [0, 12, 0], "NameTextWidth": 300, "NamePositionY": 210, "NameImageScale": 1.2,
    "AsymmetricalMessages": false, "ChoiceButtonsPositionY": -150, "ChoiceButtonsSpace": 40,
    "CurrencyTextPosition": [30, 0, 0], "TypeMessageImageScale": 1, "WardrobeImageFileName": "Room"
})";

TEST(HistoryData, ReadsEveryValueOfTheDescriptor) {
    const auto data = HistoryData::Parse(kDescriptor, "test");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->HistoryID(), "Lighthouse");
    EXPECT_THAT(data->SeriesInSeason(), testing::ElementsAre(2, 1));
    // Colours come in two forms: FontColor as hex text, where 2A is 42 and gives 42 / 255, about
    // 0.165, and HintColor as an array of ready components.
    EXPECT_NEAR(data->FontColor().r, 0x2A / 255.0f, 1e-6);
    EXPECT_EQ(data->HintColor().g, 0.5f);
    EXPECT_EQ(data->NameTextPosition().y, 12);
    EXPECT_EQ(data->ChoiceButtonsPositionY(), -150);
    EXPECT_FLOAT_EQ(data->NameImageScale(), 1.2f);
    EXPECT_EQ(data->WardrobeImageFileName(), "Room");
}

TEST(HistoryData, ADamagedDescriptorIsOneLogLineThatNamesIt) {
    std::vector<std::string> lines;
    log::Redirect([&](log::Level, std::string_view line) { lines.emplace_back(line); });
    // In turn: an empty text, a cut-off one, one that lacks keys and one whose HistoryID has the
    // wrong type.
    for (const char* text : {"", "{", R"({"HistoryID": "x"})", R"({"HistoryID": 3})"}) {
        lines.clear();
        EXPECT_FALSE(HistoryData::Parse(text, "Story_9/HistoryData")) << text;
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_THAT(lines[0], testing::StartsWith("Story_9/HistoryData: "));
    }
    // The handler writes to the local lines, so it is taken out before they go.
    log::Redirect(nullptr);
}

}  // namespace
}  // namespace velmora
