/*
 * Finds pictures in the main bundle or the built-in resources and returns shared sprites, null
 * where there is none. Bundle pictures are decoded through the shared BundleSprites. On top of
 * that, MainBundleSprite keeps a shelf by file name for the current main bundle, and BuiltInSprite
 * keeps one that is not cleared.
 */
#include "story/view/story_sprites.h"

#include <algorithm>
#include <map>
#include <vector>

#include "content/load_resources.h"
#include "core/built_in.h"
#include "core/data_main.h"
#include "platform/media/bundle.h"
#include "platform/system/log.h"
#include "platform/ui/bundle_sprites.h"
#include "platform/ui/sprite.h"

namespace velmora {
namespace {

std::shared_ptr<const media::Bundle> MainBundle() {
    // The first loaded bundle counts as the main one.
    const auto& bundles = LoadResources::BundleResources;
    return bundles.empty() ? nullptr : bundles.front();
}

// The interface pictures of one main bundle; a new main bundle starts a new shelf.
struct Shelf {
    // Weak, so the shelf does not keep a replaced bundle alive.
    std::weak_ptr<const media::Bundle> bundle;
    std::map<std::string, std::shared_ptr<const ui::Sprite>, std::less<>> sprites;
};

Shelf& MainShelf() {
    static Shelf shelf;
    const auto current = MainBundle();
    // Compared on each request, so nobody has to announce a new bundle. Misses stored while no
    // bundle was loaded also go when the first one arrives. Sprites already handed out survive the
    // clearing through their shared pointers.
    if (shelf.bundle.lock() != current) {
        shelf.bundle = current;
        shelf.sprites.clear();
    }
    return shelf;
}

}  // namespace

// Decoded once: a picture shown again is taken from the shared shelf of textures.
std::shared_ptr<const ui::Sprite> LoadBundleSprite(const media::Bundle& bundle, const media::Asset& asset) {
    return ui::BundleSprites::Shared().Load(bundle, asset);
}

void PrefetchBundleSprite(const media::BundleFile& file, int shrink) {
    if (file) ui::BundleSprites::Shared().Prefetch(file.bundle, *file.asset, shrink);
}

bool IsPrefetching(const media::BundleFile& file) {
    return file && ui::BundleSprites::Shared().IsPrefetching(*file.bundle, *file.asset);
}

void LoadTogether(std::span<const media::BundleFile> files) {
    // The shelf decodes the pictures of one bundle together; a portrait's come from one or two.
    std::vector<const media::Bundle*> bundles;
    // Collects each bundle once: three files from one bundle and two from another make two Load
    // calls, with three and two assets.
    for (const media::BundleFile& file : files)
        if (file && std::find(bundles.begin(), bundles.end(), file.bundle.get()) == bundles.end())
            bundles.push_back(file.bundle.get());
    for (const media::Bundle* bundle : bundles) {
        std::vector<const media::Asset*> assets;
        // An empty file holds no bundle, so it matches none of the collected ones and needs no
        // test of its own.
        for (const media::BundleFile& file : files)
            if (file.bundle.get() == bundle) assets.push_back(file.asset);
        ui::BundleSprites::Shared().Load(*bundle, assets);
    }
}

media::BundleFile MainBundleFileAt(std::string_view path) {
    auto bundle = MainBundle();
    const media::Asset* asset = bundle ? bundle->Find(path) : nullptr;
    // The asset pointer travels with a shared pointer to the bundle it was found in.
    return asset ? media::BundleFile{std::move(bundle), asset} : media::BundleFile{};
}

std::shared_ptr<const ui::Sprite> MainBundleSprite(std::string_view fileName) {
    Shelf& shelf = MainShelf();
    // std::less<> lets the map be searched by string_view without building a string.
    if (const auto found = shelf.sprites.find(fileName); found != shelf.sprites.end()) return found->second;
    std::shared_ptr<const ui::Sprite> sprite;
    if (const auto bundle = MainBundle()) {
        if (const media::Asset* asset = bundle->FindByFileName(fileName))
            sprite = LoadBundleSprite(*bundle, *asset);
        else
            log::Error("{}: no picture {}", bundle->Name(), fileName);
    }
    // A null is stored as well, so a missing picture is searched for and logged once per main
    // bundle, not on every line.
    shelf.sprites.emplace(std::string(fileName), sprite);
    return sprite;
}

std::shared_ptr<const ui::Sprite> MainBundleSpriteAt(std::string_view path, bool quiet) {
    // This lookup records no misses: a missing path is searched for, and logged unless quiet, on
    // every call.
    const media::BundleFile file = MainBundleFileAt(path);
    if (file) return LoadBundleSprite(*file.bundle, *file.asset);
    if (const auto bundle = MainBundle(); bundle && !quiet) log::Error("{}: no picture {}", bundle->Name(), path);
    return nullptr;
}

std::shared_ptr<const ui::Sprite> BuiltInSprite(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const ui::Sprite>, std::less<>> shelf;
    if (const auto found = shelf.find(name); found != shelf.end()) return found->second;
    std::shared_ptr<const ui::Sprite> sprite;
    if (const auto picture = BuiltInPicture(name))
        sprite = std::make_shared<const ui::Sprite>(ui::Sprite::FromPicture(*picture));
    // A name without a picture is stored as null and not looked up again.
    shelf.emplace(std::string(name), sprite);
    return sprite;
}

const std::string& CurrentStoryId() {
    static const std::string none;
    // The selection counts from 1, so 0 or a number past the list means that no story is chosen
    // and gives an empty id.
    if (Data_Main::CurrentStorySelect < 1 ||
        Data_Main::CurrentStorySelect > static_cast<int>(Data_Main::HistoriesLocalData.size()))
        return none;
    return Data_Main::CurrentHistory().ID;
}

}  // namespace velmora
