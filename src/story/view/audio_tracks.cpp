#include "story/view/audio_tracks.h"

#include <string>

#include "content/load_resources.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "platform/media/audio_clip.h"
#include "platform/media/bundle.h"
#include "platform/media/resources.h"
#include "platform/system/log.h"

namespace velmora {
namespace {

constexpr std::string_view kWardrobeMusic = "MusicWardrobe.ogg";

std::shared_ptr<const media::AudioClip> Decode(std::string name, const media::Bundle& bundle,
                                               const media::Asset& asset) {
    if (asset.kind != media::AssetKind::kAudio) {
        log::Error("{}: {} is not a sound", bundle.Name(), asset.path);
        return nullptr;
    }
    const auto bytes = bundle.Read(asset);
    if (!bytes) {
        log::Error("{}", bytes.ErrorMessage());
        return nullptr;
    }
    return media::AudioClip::Decode(std::move(name), *bytes);
}

std::shared_ptr<const media::AudioClip> WardrobeMusic() {
    const auto& bundles = LoadResources::BundleResources;
    if (bundles.empty() || !bundles.front()) {
        log::Error("{}: no main bundle is loaded", kWardrobeMusic);
        return nullptr;
    }
    const media::Bundle& main = *bundles.front();
    const media::Asset* asset = main.FindByFileName(kWardrobeMusic);
    if (!asset) {
        log::Error("{}: no sound {}", main.Name(), kWardrobeMusic);
        return nullptr;
    }
    return Decode("MusicWardrobe", main, *asset);
}

std::shared_ptr<const media::AudioClip> EpisodeTrack(int number, std::string_view folder) {
    const std::string name = std::to_string(number);
    const std::string path = "/" + std::string(folder) + "/" + name + ".ogg";
    const media::BundleFile file = Events_Manager::OnSearchFileInBundle(path);
    if (!file) {
        log::Error("{}: no such sound in the episode bundles", path);
        return nullptr;
    }
    return Decode(name, *file.bundle, *file.asset);
}

}  // namespace

std::shared_ptr<const media::AudioClip> LoadTrack(int number, std::string_view folder) {
    if (number == kLoadingMusicTrack) return LoadingMusic();
    if (number == kWardrobeMusicTrack) return WardrobeMusic();
    return EpisodeTrack(number, folder);
}

std::shared_ptr<const media::AudioClip> LoadingMusic() {
    return BuiltInClip("Story_" + std::to_string(Data_Main::CurrentStorySelect) + "/Music/MusicForLoad");
}

std::shared_ptr<const media::AudioClip> BuiltInClip(std::string_view name) {
    const media::Resources* resources = Services().resources;
    const media::Asset* asset = resources ? resources->Find(name, media::AssetKind::kAudio) : nullptr;
    if (!asset) {
        log::Error("{}: no such built-in sound", name);
        return nullptr;
    }
    return Decode(std::string(name), *resources->Archive(), *asset);
}

}  // namespace velmora
