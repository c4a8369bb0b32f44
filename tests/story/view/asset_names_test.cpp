/*
 * Checks how a requested asset path with parameter folders such as "Types_2" is matched against a
 * bundle's path list, and how an episode's root folder is spelled. The matches expected here come
 * back lower-cased and without the episode root.
 */
#include <gmock/gmock.h>

#include "story/view/asset_names.h"

namespace velmora {
namespace {

const std::vector<std::string> kPaths = {
    "assets/resources/maris/season_1/seria_1/backgrounds/room/types_1/hair_2.jpg",
    "assets/resources/maris/season_1/seria_1/backgrounds/room/types_1_2/hair_3_4.jpg",
    "assets/resources/maris/season_1/seria_1/backgrounds/pier.jpg",
};

TEST(AssetNames, ParameterFoldersServeEveryValueTheyList) {
    EXPECT_EQ(MatchParameters("/Backgrounds/Room/Types_2/hair_3.jpg", kPaths),
              "/backgrounds/room/types_1_2/hair_3_4.jpg");
    // The first candidate has the right keys but not the value; the later one is taken.
    EXPECT_EQ(MatchParameters("/Backgrounds/Room/types_1/hair_4.jpg", kPaths),
              "/backgrounds/room/types_1_2/hair_3_4.jpg");
    // No folder lists type 5, so what remains is the part before the first parameter folder.
    EXPECT_EQ(MatchParameters("/Backgrounds/Room/types_5/hair_3.jpg", kPaths), "/backgrounds/room");
    EXPECT_EQ(MatchParameters("/Images/1_2.png", kPaths), "/images/1_2.png");
    EXPECT_EQ(MatchParameters("/Backgrounds/Pier", kPaths), "/backgrounds/pier");
    EXPECT_EQ(EpisodeRoot("Maris", "1", "2"), "Assets/Resources/Maris/Season_1/Seria_2");
}

}  // namespace
}  // namespace velmora
