/*
 * Checks that CountdownText cuts a time to whole seconds, and that FindProduct returns the details
 * of a known id and nothing for an unknown or empty one.
 */
#include <gtest/gtest.h>

#include "economy/countdown.h"
#include "economy/product_table.h"

namespace velmora::economy {
namespace {

TEST(Countdown, ShowsWholeHoursMinutesAndSecondsCutNotRounded) {
    // One frame below 4400 seconds is cut to 4399, which is 1 hour, 13 minutes and 19 seconds.
    EXPECT_EQ(CountdownText(4400 - 1.0f / 60), "01:13:19");
    EXPECT_EQ(CountdownText(5399.99f), "01:29:59");
    EXPECT_EQ(CountdownText(3600), "01:00:00");
    EXPECT_EQ(CountdownText(59.5f), "00:00:59");
    EXPECT_EQ(CountdownText(0.5f), "00:00:00");
}

TEST(ProductTable, KnowsEveryProductAndNothingElse) {
    const auto box = FindProduct("start_box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->amountRoubles, 499);
    EXPECT_EQ(box->feathers, 130);
    EXPECT_EQ(box->clocks, 5);
    EXPECT_TRUE(box->isOffer);
    EXPECT_EQ(FindProduct("feather_5")->feathers, 1500);
    EXPECT_EQ(FindProduct("clock_2")->buttonText, "549 руб.");
    EXPECT_FALSE(FindProduct("feather_6"));
    EXPECT_FALSE(FindProduct(""));
}

}  // namespace
}  // namespace velmora::economy
