// The only component that changes scenes: it loads the scene asked for by `Scene_Change` in place of the current one,
// and stops every animation whenever a scene is unloaded.
#pragma once

#include "platform/engine/component.h"

namespace velmora {

// The four scenes, by build index.
enum class SceneIndex { Start = 0, MainMenu = 1, EpisodeLoading = 2, Episode = 3 };

class Controller_Scene : public engine::Component {
public:
    static inline Controller_Scene* Instance = nullptr;

    void LoadScene(int scene);
    void OnSceneUnloaded(int scene);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHide() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    Subscription _sceneUnloaded;
};

}  // namespace velmora
