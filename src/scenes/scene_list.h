// The four scenes of the game, registered with the stage by their build index.
#pragma once

namespace velmora::engine {
class Scene;
}

namespace velmora::scenes {

void RegisterScenes();

// One builder a scene, each in a file of its own.
void BuildStartScene(engine::Scene& scene);

}  // namespace velmora::scenes
