/*
 * Checks CoverScale on both sides of its switch, with exact expected factors.
 */
#include <gmock/gmock.h>

#include "content/load_cover_history.h"

namespace velmora {
namespace {

TEST(LoadCover, FillsTheViewHeightAndWidensOnlyForARelativelyWiderScreen) {
    EXPECT_FLOAT_EQ(CoverScale(2.0f, 1.5f, 2.5f), 2.0f);
    // 1.3 is below 1.5, so 2.0 grows by 1.5 / 1.3 to about 2.31.
    EXPECT_FLOAT_EQ(CoverScale(1.3f, 1.5f, 2.5f), (1.5f / 1.3f) * 2.0f);
}

}  // namespace
}  // namespace velmora
