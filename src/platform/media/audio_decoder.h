// Decodes sounds on a worker thread of its own, so that a long track does not hold up a frame, and hands each clip
// to the main thread between frames.
#pragma once

#include <memory>
#include <string>

#include "platform/media/audio_clip.h"
#include "platform/system/task.h"

namespace velmora::media {

// The task ends on the main thread with the clip, or with none (and one log line) when the bytes are not a sound.
Task<std::shared_ptr<const AudioClip>> DecodeAudioInBackground(std::string name, std::string bytes);

}  // namespace velmora::media
