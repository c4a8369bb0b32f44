/*
 * Checks the calculations behind the background without a stage or events: fitting a picture to
 * the view, turning positions into x values and pan points, building variant paths from the
 * player's look, and reading effect lists. Most placement cases share one wide picture, so their
 * numbers can be compared. The text parsers leave out a bad part and carry on, so the tests look
 * at both the usable result and the errors returned beside it.
 */
#include <gmock/gmock.h>

#include "story/engine/episode_records.h"
#include "story/view/background_effects.h"
#include "story/view/background_name.h"
#include "story/view/background_placement.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

// This is height over width, so a portrait screen is greater than 1.
constexpr float kScreen = 1920.0f / 1080.0f;
constexpr float kView = 5.625f;  // 10 units tall at 9:16

// 2160 × 1920: twice as wide as the view once it fills the height, 11.25 units, so 2.8125 to spare each side.
const BackgroundFit kWide = FitBackground(2160, 1920, kScreen);

TEST(BackgroundPlacement, APictureCoversTheViewByHeightOrByWidth) {
    EXPECT_FLOAT_EQ(kWide.scale, 5 / 9.6f);
    EXPECT_FLOAT_EQ(kWide.widthUnits, 11.25f);
    // Relatively narrower than the screen: the width decides.
    const BackgroundFit tall = FitBackground(1080, 3840, kScreen);
    // Fitted by height, this 10.8 × 38.4 unit picture would be about 2.8 units wide and leave gaps
    // in a 5.625-unit view. Fitted by width, its scale is 5.625 / 10.8, which equals 10 / 19.2.
    EXPECT_FLOAT_EQ(tall.widthUnits, kView);
    EXPECT_FLOAT_EQ(tall.scale, 10 / 19.2f);
    const BackgroundFit missing = FitBackground(0, 0, kScreen);
    // An empty picture gets harmless values instead of a division by zero.
    EXPECT_EQ(missing.scale, 1);
    EXPECT_EQ(missing.widthUnits, 0);
}

TEST(BackgroundPlacement, APictureIsShrunkWhileItStillHasAPixelForEveryWindowPixel) {
    const BackgroundFit tall = FitBackground(2560, 1920, 1920.0f / 1080);  // 1920 pixels over the canvas's 1920
    const BackgroundFit small = FitBackground(1280, 960, 1920.0f / 1080);  // drawn at twice its size
    // The window's height in pixels is 1920 times pixelScale. At 0.4 that is 768: half the picture
    // still has 960 pixels but a quarter has 480, so the answer is 2. The answer stops at 4 even
    // at 0.1, and a scale of 0 means no shrinking.
    const struct {
        BackgroundFit fit;
        float pixelScale;
        int shrink;
    } cases[] = {{tall, 1, 1},    {tall, 0.75f, 1}, {tall, 0.5f, 2},  {tall, 0.4f, 2},  {tall, 0.25f, 4},
                 {tall, 0.1f, 4}, {tall, 0, 1},     {small, 0.5f, 1}, {small, 0.25f, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(BackgroundShrink(c.fit, 5, c.pixelScale), c.shrink) << c.fit.scale << " at " << c.pixelScale;
}

TEST(BackgroundPlacement, PositionsStandAtTheEdgesTheCentreOrAPixelColumnWithoutAGap) {
    // A number is the pixel column to bring to the middle of the view. Column 810 is 270 pixels
    // left of the picture's centre, and 270 × 11.25 / 2160 = 1.40625. Column 0 would need 5.625,
    // which is cut to the 2.8125 available.
    const struct {
        const char* part;
        float x;
    } cases[] = {
        {"l", 2.8125f}, {" L ", 2.8125f}, {"r", -2.8125f},    {"R", -2.8125f},
        {"c", 0},       {"1080", 0},      {"810", 1.40625f},  {"540", 2.8125f},
        {"0", 2.8125f}, {"-50", 2.8125f}, {"3000", -2.8125f}, {" 1620 ", -2.8125f},
    };
    for (const auto& c : cases) {
        const std::optional<float> x = BackgroundX(c.part, kWide, kView);
        ASSERT_TRUE(x) << c.part;
        EXPECT_THAT(*x, FloatNear(c.x, 1e-5f)) << c.part;
    }
    EXPECT_FALSE(BackgroundX("left", kWide, kView));

    // A picture exactly as wide as the view has nowhere to go.
    const BackgroundFit exact = FitBackground(1080, 1920, kScreen);
    for (const char* part : {"l", "r", "c", "0", "700", "5000"})
        EXPECT_THAT(*BackgroundX(part, exact, kView), FloatNear(0, 1e-5f)) << part;
}

TEST(BackgroundPlacement, AMoveStartsWhereThePictureStandsUnlessThePictureIsNew) {
    // The third argument is where the picture stands now. A new picture ignores it and begins at
    // the first listed point; otherwise it is put in front of the list, so a single position still
    // gives a move from here to there.
    EXPECT_THAT(MovePoints("l_r", true, 1, kWide, kView).points, ElementsAre(2.8125f, -2.8125f));
    EXPECT_THAT(MovePoints("l_c_r", false, 1, kWide, kView).points, ElementsAre(1, 2.8125f, 0, -2.8125f));
    EXPECT_THAT(MovePoints("C", false, 0, kWide, kView).points, ElementsAre(0, 0));
    const BackgroundMove bad = MovePoints("l_top", true, 0, kWide, kView);
    // The unknown part is reported and counts as the centre, so the move keeps its number of
    // points.
    EXPECT_THAT(bad.points, ElementsAre(2.8125f, 0));
    EXPECT_THAT(bad.bad, ElementsAre("top"));
    EXPECT_FLOAT_EQ(PanSeconds(2.8125f, -2.8125f), 2.8125f);
    EXPECT_FLOAT_EQ(PanSeconds(0, 0), 0);
}

TEST(BackgroundName, SegmentsPickTheVariantFromThePlayersLook) {
    EXPECT_EQ(SplitBackgroundName("Room_Types_hair").base, "Room");
    EXPECT_EQ(SplitBackgroundName("Room_Types_hair").parameters, "Types_hair");
    EXPECT_EQ(SplitBackgroundName("Pier").parameters, "");

    episode::Character player;
    player.currentType = 2;
    player.layer = {{"hair", 3}, {"dress", 0}};
    // Only the entries marked true can be chosen, here 2 and 3. From "Images-1,3,2" the first
    // available number in the request's own order is taken, which is 3.
    player.images = std::vector<episode::Content>{{"a", "1"}, {"b", "2", 0, true}, {"c", "3", 0, true}};
    const struct {
        const char* parameters;
        const char* path;
        std::size_t errors;
    } cases[] = {
        {"Types_hair", "/Types_2/hair_3", 0}, {"Types__dress", "/Types_2/dress_0", 0},
        {"Images-1,3,2", "/Images_3", 0},     {"Images-1, 9 ,x,2", "/Images_2", 2},
        {"shoes_Types", "/Types_2", 1},       {"Images-1", "", 0},  // none available: the folder is left out
    };
    for (const auto& c : cases) {
        const ParameterPath path = BackgroundParameterPath(c.parameters, &player);
        EXPECT_EQ(path.path, c.path) << c.parameters;
        EXPECT_EQ(path.errors.size(), c.errors) << c.parameters;
    }
    EXPECT_THAT(BackgroundParameterPath("shoes", &player).errors, ElementsAre("the player has no layer \"shoes\""));
}

TEST(BackgroundEffects, ItemsAreReadInOrderAndBadOnesLeftOut) {
    const BackgroundEffects all = ParseBackgroundEffects("Transition_FF0000_0.5,vibration,blackout_102030_60,zoom");
    ASSERT_EQ(all.items.size(), 3u);
    EXPECT_EQ(all.items[0].kind, BackgroundEffect::Kind::kTransition);
    EXPECT_EQ(all.items[0].color, "FF0000");
    EXPECT_FLOAT_EQ(all.items[0].seconds, 0.5f);
    EXPECT_EQ(all.items[1].kind, BackgroundEffect::Kind::kVibration);
    EXPECT_EQ(all.items[2].kind, BackgroundEffect::Kind::kBlackout);
    EXPECT_EQ(all.items[2].color, "102030");
    EXPECT_EQ(all.items[2].percent, 60);
    // The unknown item "zoom" is dropped without an error, while an unreadable percentage, as
    // below, is reported.
    EXPECT_FALSE(all.noTransition);
    EXPECT_TRUE(all.errors.empty());

    // Unreadable or missing seconds become 0 and the transition is kept.
    EXPECT_FLOAT_EQ(ParseBackgroundEffects("transition_FFFFFF_soon").items.at(0).seconds, 0);
    EXPECT_FLOAT_EQ(ParseBackgroundEffects("transition").items.at(0).seconds, 0);
    // Items are not trimmed.
    EXPECT_TRUE(ParseBackgroundEffects("vibration, vibration").items.size() == 1);

    const BackgroundEffects bad = ParseBackgroundEffects("blackout_000000_half,NoTransition");
    EXPECT_TRUE(bad.items.empty());
    // This word sets a flag and adds no item, and the bad item before it does not stop it from
    // being read.
    EXPECT_TRUE(bad.noTransition);
    EXPECT_EQ(bad.errors.size(), 1u);
}

}  // namespace
}  // namespace velmora
