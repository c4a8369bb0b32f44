/*
 * Turns one numbered story folder into a StoryPlan without writing anything. PlanStory reads the
 * descriptor first, because its id shapes the asset paths and bundle names and its episode counts
 * shape the bundle list. It then collects App/ for the built-in resources, Main/ for the main
 * bundle and each episode folder for a bundle of its own. Finally it checks the released episodes
 * against the folders found. Faults are thrown as PackErrors, while folders with unknown names are
 * reported on stderr and left out.
 */
#include "pack/story.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "pack/pack_error.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora::pack {
namespace {

using nlohmann::json;

constexpr const char* kDescriptor = "App/HistoryData.json";
constexpr const char* kRequiredApp[] = {"App/Stats.txt"};
// The gallery and the group chats are optional: a story may have neither.
constexpr const char* kRequiredTables[] = {"Characters.csv", "PlayerLayers.csv", "NPCLayers.csv", "Types.csv"};
constexpr const char* kScript = "Script.csv";

struct Descriptor {
    std::string id;
    // Released episodes per season.
    std::vector<int> ready;
};

// Hands the path back so that a check can stand where the path is used. The message gives the
// place in the first tree, even when an overlay is in use.
std::string Require(const SourceTree& tree, const std::string& path) {
    if (!tree.File(path)) throw PackError(tree.Where(path).string() + ": missing");
    return path;
}

Descriptor ReadDescriptor(const SourceTree& tree, const std::string& story) {
    const std::string path = Require(tree, story + "/" + kDescriptor);
    // Opens whichever file the tree picks, so an overlay can replace the descriptor as a whole;
    // the two are not merged.
    std::ifstream file(*tree.File(path), std::ios::binary);
    const json document = json::parse(file, nullptr, false);
    const std::string where = tree.Where(path).string();
    if (document.is_discarded() || !document.is_object()) throw PackError(where + ": not a JSON object");

    // Takes the type test as a member pointer, so that one lambda covers strings, integers and
    // arrays. The reference it returns points into `document` and is valid as long as that lives.
    const auto field = [&](const char* name, bool (json::*is)() const noexcept) -> const json& {
        const auto found = document.find(name);
        if (found == document.end() || !((*found).*is)()) throw PackError(where + ": no valid \"" + name + "\"");
        return *found;
    };
    Descriptor descriptor;
    descriptor.id = field("HistoryID", &json::is_string).get<std::string>();
    // Bundle names are split at "_", and the lists and catalogue at "," and "!".
    if (text::IsBlank(descriptor.id) || descriptor.id.find_first_of("/\\!,_") != std::string::npos) {
        throw PackError(where + ": \"HistoryID\" must be a name without \"_\", \"/\", \"\\\", \"!\" or \",\"");
    }
    const json& seasons = field("SeasonCount", &json::is_number_integer);
    // The result is dropped: the field must be present and an array, but its contents are not
    // looked at.
    field("SeriesInSeason", &json::is_array);
    const json& ready = field("SeriesReady", &json::is_array);
    const auto seasonCount = seasons.get<std::int64_t>();
    // The test for less than 1 must come first, as a negative count would become a huge one in the
    // cast. Extra numbers are allowed: 2 seasons with [10, 8, 5] use 10 and 8.
    if (seasonCount < 1 || static_cast<std::size_t>(seasonCount) > ready.size()) {
        throw PackError(where + ": \"SeriesReady\" must give a number for each of the " + std::to_string(seasonCount) +
                        " seasons");
    }
    for (std::int64_t season = 0; season < seasonCount; ++season) {
        const json& count = ready[static_cast<std::size_t>(season)];
        // Zero is valid and stands for a season with nothing released. The upper limit also makes
        // the later conversion to int lossless.
        if (!count.is_number_integer() || count.get<std::int64_t>() < 0 || count.get<std::int64_t>() > 10'000) {
            throw PackError(where + ": \"SeriesReady\" holds something other than an episode count");
        }
        descriptor.ready.push_back(count.get<int>());
    }
    return descriptor;
}

// The prefix replaces the folder in the name: "Stats.txt" below "1/App" with the prefix "Story_1/"
// becomes "Story_1/Stats.txt".
std::vector<PlannedAsset> Assets(const SourceTree& tree, const std::string& folder, const std::string& prefix) {
    std::vector<PlannedAsset> assets;
    for (const auto& [relative, source] : tree.Files(folder)) assets.push_back({prefix + relative, source});
    return assets;
}

struct Episode {
    int season = 0;
    int episode = 0;
    // Keeps the folder as spelt on disk, since the files have to be found there.
    std::string folder;
};

// "Season_2" gives 2; anything else gives nothing.
std::optional<int> Numbered(std::string_view name, std::string_view word) {
    if (!name.starts_with(word)) return std::nullopt;
    const auto number = text::ToInt(name.substr(word.size()));
    // Counting starts at 1, so "Season_0" is treated like a folder with an unknown name.
    if (!number || *number < 1) return std::nullopt;
    return number;
}

std::vector<Episode> FindEpisodes(const SourceTree& tree, const std::string& story) {
    std::vector<Episode> episodes;
    for (const std::string& seasonFolder : tree.Folders(story)) {
        const auto season = Numbered(seasonFolder, "Season_");
        if (!season) {
            // App and Main are expected here and are packed by PlanStory, so they are passed over
            // without a message.
            if (seasonFolder != "App" && seasonFolder != "Main") {
                fmt::print(stderr, "velmora-pack: {}: not a part of a story, left out\n",
                           tree.Where(story + "/" + seasonFolder).string());
            }
            continue;
        }
        for (const std::string& episodeFolder : tree.Folders(story + "/" + seasonFolder)) {
            const auto episode = Numbered(episodeFolder, "Seria_");
            const std::string folder = story + "/" + seasonFolder + "/" + episodeFolder;
            if (!episode) {
                fmt::print(stderr, "velmora-pack: {}: not an episode, left out\n", tree.Where(folder).string());
                continue;
            }
            episodes.push_back({*season, *episode, folder});
        }
    }
    // The tree lists "Seria_10" before "Seria_2"; comparing the numbers puts episode 2 before
    // episode 10.
    std::sort(episodes.begin(), episodes.end(), [](const Episode& a, const Episode& b) {
        return std::pair(a.season, a.episode) < std::pair(b.season, b.episode);
    });
    // Folder names spelt differently can read as the same number. The sort has put such episodes
    // side by side, so comparing neighbours finds them all.
    for (std::size_t i = 1; i < episodes.size(); ++i) {
        if (episodes[i].season == episodes[i - 1].season && episodes[i].episode == episodes[i - 1].episode) {
            throw PackError(tree.Where(episodes[i].folder).string() + ": the same episode as " +
                            tree.Where(episodes[i - 1].folder).string());
        }
    }
    return episodes;
}

// One line per released episode from the second on; each names the bundles the episode needs, its own last.
std::string BundleList(const Descriptor& descriptor) {
    // With 2 and 1 released episodes the text is "main,1_2" and "main,2_1", each on its own line.
    std::string list;
    for (std::size_t season = 1; season <= descriptor.ready.size(); ++season) {
        for (int episode = 1; episode <= descriptor.ready[season - 1]; ++episode) {
            // The first episode of the first season gets no line, though its bundle is still
            // planned.
            if (season == 1 && episode == 1) continue;
            list += fmt::format("main,{}_{}\n", season, episode);
        }
    }
    return list;
}

}  // namespace

StoryPlan PlanStory(const SourceTree& tree, int number) {
    const std::string story = std::to_string(number);
    const Descriptor descriptor = ReadDescriptor(tree, story);
    for (const char* path : kRequiredApp) Require(tree, story + "/" + path);
    for (const char* table : kRequiredTables) Require(tree, story + "/Main/" + table);

    StoryPlan plan;
    plan.number = number;
    plan.id = descriptor.id;
    plan.bundleList = BundleList(descriptor);
    plan.builtIn = Assets(tree, story + "/App", "Story_" + story + "/");

    // Asset paths keep the case of the id while bundle names are in lower case: the id "Rose"
    // gives "Assets/Resources/Rose/Main/" inside the bundle "rose_main".
    const std::string root = "Assets/Resources/" + descriptor.id + "/";
    const std::string lowerId = text::Lower(descriptor.id);
    plan.bundles.push_back({lowerId + "_main", Assets(tree, story + "/Main", root + "Main/")});

    const std::vector<Episode> episodes = FindEpisodes(tree, story);
    for (const Episode& episode : episodes) {
        // Applies to each episode folder found, released or not. An unreleased one is packed as
        // well, but the bundle list does not name it.
        Require(tree, episode.folder + "/" + kScript);
        const std::string token = fmt::format("{}_{}", episode.season, episode.episode);
        // Built from the numbers and not from the folder's spelling, so that the path agrees with
        // the bundle's name.
        const std::string episodeRoot = fmt::format("{}Season_{}/Seria_{}/", root, episode.season, episode.episode);
        plan.bundles.push_back({lowerId + "_" + token, Assets(tree, episode.folder, episodeRoot)});
    }
    // The reverse check: a descriptor that promises 3 episodes while folders exist for 2 must not
    // pass, or the bundle list would name a bundle that is not made.
    for (std::size_t season = 1; season <= descriptor.ready.size(); ++season) {
        for (int episode = 1; episode <= descriptor.ready[season - 1]; ++episode) {
            const auto found = std::find_if(episodes.begin(), episodes.end(), [&](const Episode& known) {
                return known.season == static_cast<int>(season) && known.episode == episode;
            });
            if (found == episodes.end()) {
                // Called for its exception: with no such episode folder the script is missing too,
                // and the message names the path where it was expected.
                Require(tree, fmt::format("{}/Season_{}/Seria_{}/{}", story, season, episode, kScript));
            }
        }
    }
    return plan;
}

}  // namespace velmora::pack
