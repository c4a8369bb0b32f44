// Episode-relative asset names as the story views ask for them, and how a parameterised picture name is matched
// against the pictures that a bundle actually holds, so that one stored picture serves several parameter values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// "/backgrounds/room/types_2/hair_3.jpg" against the bundle's lower-case paths: the name as the first stored picture
// whose trailing folders have the same keys and list the requested values, such as
// "/backgrounds/room/types_1_2/hair_3_4.jpg"; the bare "/folder/object" prefix when none matches. A name of fewer
// than three components is only lower-cased.
std::string MatchParameters(std::string_view name, const std::vector<std::string>& assetPaths);

// "Assets/Resources/" + story id + "/Season_" + season + "/Seria_" + episode.
std::string EpisodeRoot(std::string_view storyId, std::string_view season, std::string_view seria);

}  // namespace velmora
