// The sound of the game and the episode's asset lookup: the audio player lives in the start scene for the whole
// process, the lookup in the play scene alone.
#include "platform/engine/stage.h"
#include "scenes/story_scene.h"
#include "story/view/audio_manager.h"
#include "story/view/bundle_operations.h"

namespace velmora::scenes {

void BuildAssetLookup(engine::Scene& scene) {
    scene.Create("BundleOperations").Add<BundleOperations>();
}

void BuildAudioManager(engine::Scene& scene) {
    scene.Create("AudioManager").Add<audio_manager>();
}

}  // namespace velmora::scenes
