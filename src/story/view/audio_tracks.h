// Where the clip of each track number comes from: the episode's bundles, the story's main bundle or the app's own
// resources. A track that is missing or is not a sound gives no clip, with one log line that names it, and the player
// stays silent.
#pragma once

#include <memory>
#include <string_view>

#include "platform/system/task.h"
#include "story/engine/track_numbers.h"

namespace velmora::media {
class AudioClip;
}

namespace velmora {

// An episode track is named by its number, so that asking for the playing number again is recognised. The loading
// and the wardrobe music have names that no number has, so that asking for them again restarts them.
std::shared_ptr<const media::AudioClip> LoadTrack(int number, std::string_view folder);
// The same for a looping sound, decoded on a worker thread since a track takes a good part of a frame to decode; a
// track of the folder "Music" is streamed instead, and its task has ended when it is returned.
Task<std::shared_ptr<const media::AudioClip>> LoadTrackInBackground(int number, std::string_view folder);
// The current story's loading music, streamed.
std::shared_ptr<const media::AudioClip> LoadingMusic();
// Music of the app's resources by name, such as "Music/MainMenu", streamed.
std::shared_ptr<const media::AudioClip> BuiltInMusic(std::string_view name);

}  // namespace velmora
