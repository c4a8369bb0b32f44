/*
 * Ties each SceneIndex value used here to the function that fills that scene. The enum is cast
 * because the stage takes the index as a plain int.
 */
#include "scenes/scene_list.h"

#include "core/controller_scene.h"
#include "platform/engine/stage.h"

namespace velmora::scenes {

void RegisterScenes() {
    engine::Stage& stage = engine::Stage::Get();
    stage.RegisterScene(static_cast<int>(SceneIndex::Start), BuildStartScene);
    stage.RegisterScene(static_cast<int>(SceneIndex::MainMenu), BuildMainMenuScene);
    stage.RegisterScene(static_cast<int>(SceneIndex::EpisodeLoading), BuildLoadingScene);
    stage.RegisterScene(static_cast<int>(SceneIndex::Episode), BuildStoryScene);
}

}  // namespace velmora::scenes
