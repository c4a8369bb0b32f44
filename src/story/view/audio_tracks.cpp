/*
 * Turns a track number or a built-in name into a clip in two steps: the bytes are found and read,
 * then decoded or streamed. The number picks the source: the loading music is built in, the
 * wardrobe music lies in the main bundle and other tracks in the episode's bundles. A failed
 * lookup or read is logged and yields an empty optional, which ends as a null clip. `LoadTrack`
 * decodes before it returns, while `LoadTrackInBackground` streams music and leaves the decoding
 * of other sounds to the background.
 */
#include "story/view/audio_tracks.h"

#include <optional>
#include <string>

#include "content/load_resources.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_decoder.h"
#include "platform/media/bundle.h"
#include "platform/media/resources.h"
#include "platform/system/log.h"

namespace velmora {
namespace {

constexpr std::string_view kWardrobeMusic = "MusicWardrobe.ogg";
constexpr std::string_view kMusicFolder = "Music";

// A sound's bytes and the name its clip takes; nothing, with one log line, when there is no such sound.
struct TrackBytes {
    // For an episode track this is the number as text, which `audio_manager` compares with a
    // requested number to see whether the track already plays.
    std::string name;
    std::string bytes;
};

std::optional<TrackBytes> Read(std::string name, const media::Bundle& bundle, const media::Asset& asset) {
    if (asset.kind != media::AssetKind::kAudio) {
        log::Error("{}: {} is not a sound", bundle.Name(), asset.path);
        return std::nullopt;
    }
    auto bytes = bundle.Read(asset);
    if (!bytes) {
        log::Error("{}", bytes.ErrorMessage());
        return std::nullopt;
    }
    return TrackBytes{std::move(name), std::move(*bytes)};
}

std::optional<TrackBytes> WardrobeMusic() {
    const auto& bundles = LoadResources::BundleResources;
    if (bundles.empty() || !bundles.front()) {
        log::Error("{}: no main bundle is loaded", kWardrobeMusic);
        return std::nullopt;
    }
    const media::Bundle& main = *bundles.front();
    const media::Asset* asset = main.FindByFileName(kWardrobeMusic);
    if (!asset) {
        log::Error("{}: no sound {}", main.Name(), kWardrobeMusic);
        return std::nullopt;
    }
    return Read("MusicWardrobe", main, *asset);
}

std::optional<TrackBytes> EpisodeTrack(int number, std::string_view folder) {
    const std::string name = std::to_string(number);
    const std::string path = "/" + std::string(folder) + "/" + name + ".ogg";
    const media::BundleFile file = Events_Manager::OnSearchFileInBundle(path);
    if (!file) {
        log::Error("{}: no such sound in the episode bundles", path);
        return std::nullopt;
    }
    return Read(name, *file.bundle, *file.asset);
}

std::optional<TrackBytes> BuiltInTrack(std::string_view name) {
    const media::Resources* resources = Services().resources;
    const media::Asset* asset = resources ? resources->Find(name, media::AssetKind::kAudio) : nullptr;
    if (!asset) {
        log::Error("{}: no such built-in sound", name);
        return std::nullopt;
    }
    // An asset was found, so `resources` cannot be null here.
    return Read(std::string(name), *resources->Archive(), *asset);
}

std::optional<TrackBytes> ReadTrack(int number, std::string_view folder) {
    // The special numbers are tested first and ignore `folder`; any other, such as 12 in "Sounds",
    // is looked up as "/Sounds/12.ogg".
    if (number == kLoadingMusicTrack)
        return BuiltInTrack("Story_" + std::to_string(Data_Main::CurrentStorySelect) + "/Music/MusicForLoad");
    if (number == kWardrobeMusicTrack) return WardrobeMusic();
    return EpisodeTrack(number, folder);
}

std::shared_ptr<const media::AudioClip> Decode(std::optional<TrackBytes> track) {
    return track ? media::AudioClip::Decode(std::move(track->name), track->bytes) : nullptr;
}

std::shared_ptr<const media::AudioClip> Stream(std::optional<TrackBytes> track) {
    // The bytes are moved into the clip, because the local track is gone once this call returns.
    return track ? media::AudioClip::Stream(std::move(track->name), std::move(track->bytes)) : nullptr;
}

}  // namespace

std::shared_ptr<const media::AudioClip> LoadTrack(int number, std::string_view folder) {
    return Decode(ReadTrack(number, folder));
}

Task<std::shared_ptr<const media::AudioClip>> LoadTrackInBackground(int number, std::string_view folder) {
    auto track = ReadTrack(number, folder);
    // A missing track gives a task that has already succeeded with null, so a waiting caller goes
    // on. Testing for it first also keeps the code below from reading an empty optional.
    if (!track || folder == kMusicFolder) {
        Task<std::shared_ptr<const media::AudioClip>> ready;
        ready.Succeed(Stream(std::move(track)));
        return ready;
    }
    return media::DecodeAudioInBackground(std::move(track->name), std::move(track->bytes));
}

std::shared_ptr<const media::AudioClip> LoadingMusic() {
    return Stream(ReadTrack(kLoadingMusicTrack, kMusicFolder));
}

std::shared_ptr<const media::AudioClip> BuiltInMusic(std::string_view name) {
    return Stream(BuiltInTrack(name));
}

}  // namespace velmora
