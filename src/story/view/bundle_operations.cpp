/*
 * Answers the bus's requests for a sprite or a file by building full asset paths from an
 * episode-relative name and trying them against the downloaded bundles in turn. Both requests end
 * in the same search; a sprite name may first be matched by its parameters, and the asset found is
 * then loaded as a sprite. Story, season and episode are copied once at creation, while the list
 * of bundles is read afresh at each request.
 */
#include "story/view/bundle_operations.h"

#include <string>

#include "content/load_resources.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "platform/media/bundle.h"
#include "platform/text/strings.h"
#include "story/view/asset_names.h"
#include "story/view/story_sprites.h"

namespace velmora {
namespace {

// A null bundle and a path the bundle lacks give the same empty result, so the search can simply
// go on to its next place.
media::BundleFile Load(const std::shared_ptr<const media::Bundle>& bundle, const std::string& path) {
    if (!bundle) return {};
    const media::Asset* asset = bundle->Find(path);
    return asset ? media::BundleFile{bundle, asset} : media::BundleFile{};
}

}  // namespace

void BundleOperations::OnCreate() {
    _historyName = CurrentStoryId();
    // With no current story the record is not read, and season and episode stay 0.
    if (!_historyName.empty()) {
        const Data_Main::HistoryLocalData& story = Data_Main::CurrentHistory();
        _currentSeason = story.CurrentSeason;
        _currentSeria = story.CurrentSeria;
    }
    Subscribe(Events_Manager::SearchSpriteInBundle, &BundleOperations::SearchSpriteInBundle);
    Subscribe(Events_Manager::SearchFileInBundle, &BundleOperations::SearchFileInBundle);
}

media::BundleFile BundleOperations::SearchFileInBundle(std::string_view fileName) {
    return Search(fileName);
}

std::shared_ptr<const ui::Sprite> BundleOperations::SearchSpriteInBundle(std::string_view fileName) {
    const auto& bundles = LoadResources::BundleResources;
    std::string name(fileName);
    if (name.find('_') != std::string::npos && !bundles.empty() && bundles.back())
        name = MatchParameters(name, bundles.back()->AssetPaths());
    const media::BundleFile found = Search(name);
    return found ? LoadBundleSprite(*found.bundle, *found.asset) : nullptr;
}

media::BundleFile BundleOperations::Search(std::string_view relativeName) const {
    const auto& bundles = LoadResources::BundleResources;
    if (bundles.empty()) return {};
    const std::string season = std::to_string(_currentSeason);
    const std::string seria = std::to_string(_currentSeria);
    if (auto found = Load(bundles.back(), EpisodeRoot(_historyName, season, seria) + std::string(relativeName)))
        return found;
    // An episode bundle is named story + "_" + season + "_" + episode, which says where its assets lie.
    for (std::size_t i = 1; i < bundles.size(); ++i) {
        // Starting at 1 passes over the first bundle. The last bundle comes up a second time here,
        // now under the root that its own name gives.
        if (!bundles[i]) continue;
        const std::string& bundleName = bundles[i]->Name();
        // Pieces count from 0, so a bundle named "story_2_5" is searched under season "2" and
        // episode "5".
        const std::string root =
            EpisodeRoot(_historyName, text::Piece(bundleName, '_', 1), text::Piece(bundleName, '_', 2));
        if (auto found = Load(bundles[i], root + std::string(relativeName))) return found;
    }
    return {};
}

}  // namespace velmora
