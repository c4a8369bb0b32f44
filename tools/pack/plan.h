// What the packer is to make: the bundles, and the files that name them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::pack {

struct PlannedAsset {
    // As the game asks for it.
    std::string path;
    std::filesystem::path source;
};

struct BundlePlan {
    std::string name;
    std::vector<PlannedAsset> assets;
};

struct StoryPlan {
    int number = 0;
    std::string id;
    // The main bundle first, then the episodes in story order.
    std::vector<BundlePlan> bundles;
    // The text of the story's bundle list.
    std::string bundleList;
    // The story's part of the built-in resources.
    std::vector<PlannedAsset> builtIn;
};

}  // namespace velmora::pack
