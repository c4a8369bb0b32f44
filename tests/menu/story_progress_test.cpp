/*
 * Checks the numbers and captions that tell how far a player is in a story, and the rule that
 * turns a released swipe into a step of the carousel. Both tests run tables of cases through plain
 * functions, with no stage or window.
 */
#include <gmock/gmock.h>

#include "menu/controller_horizontal_scrolling.h"
#include "menu/story_progress.h"

namespace velmora {
namespace {

// The seasons are counted before the vector is moved from; after the move its size could not be
// relied on.
Data_Main::HistoryLocalData Story(std::vector<int> counts, std::vector<int> ready, int season, int seria) {
    Data_Main::HistoryLocalData story;
    story.CountSeasons = static_cast<int>(counts.size());
    story.CountSeries = std::move(counts);
    story.SeriesReady = std::move(ready);
    story.CurrentSeason = season;
    story.CurrentSeria = seria;
    return story;
}

TEST(StoryProgress, TheWindowShowsWhereThePlayerStands) {
    const struct {
        Data_Main::HistoryLocalData story;
        int percent;
        const char* seria;
        const char* season;
        int line;
        bool released;
    } cases[] = {
        {Story({10, 8}, {10, 8}, 2, 3), 66, "Серия 3/8", "Сезон 2", 13, true},
        {Story({10, 8}, {10, 8}, 1, 1), 0, "Серия 1/10", "Сезон 1", 1, true},
        {Story({5}, {5}, 1, 6), 100, "Серия 6/5", "Сезон 1", 6, false},
        // Past the last season: the story is finished, and shows its last season's labels.
        {Story({2, 1}, {2, 1}, 3, 1), 100, "Серия 1/1", "Сезон 2", 4, false},
        {Story({}, {}, 1, 1), 100, "Серия 0/0", "Сезон 0", 1, false},
    };
    // In the first case ten episodes of season 1 and two of season 2 are done: 12 of 18 is 66.7,
    // cut to 66, and the line is 10 + 3 = 13. A story with no episodes counts as 100 percent.
    for (const auto& c : cases) {
        EXPECT_EQ(story_progress::Percent(c.story), c.percent) << c.seria;
        EXPECT_EQ(story_progress::SeriaCaption(c.story), c.seria);
        EXPECT_EQ(story_progress::SeasonCaption(c.story), c.season);
        EXPECT_EQ(story_progress::DescriptionLine(c.story), c.line) << c.seria;
        EXPECT_EQ(story_progress::IsReleased(c.story), c.released) << c.seria;
    }
}

TEST(Carousel, AReleaseStepsOneCardByItsSpeedOrElseByItsDistance) {
    const struct {
        float velocity, distance;
        int step;
    } cases[] = {
        {-1500, -300, 1}, {1500, 300, -1}, {200, 150, -1}, {200, 80, 0}, {0, -120, 1}, {-501, 50, 1},
    };
    // A speed beyond 500 decides alone: -501 steps forward although the distance, 50, points back.
    // Below that the distance must pass 100, so 200 with 80 stays put.
    for (const auto& c : cases)
        EXPECT_EQ(CarouselStep(c.velocity, c.distance, 500, 100), c.step) << c.velocity << " " << c.distance;
}

}  // namespace
}  // namespace velmora
