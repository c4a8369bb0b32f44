#include "core/controller_scene.h"

#include "core/events_manager.h"
#include "core/keep_one.h"
#include "platform/engine/stage.h"
#include "platform/engine/tween.h"

namespace velmora {

void Controller_Scene::OnCreate() {
    KeepOne(*this, Instance);
}

void Controller_Scene::OnDestroyed() {
    ReleaseOne(*this, Instance);
}

void Controller_Scene::OnShow() {
    _sceneUnloaded = engine::Stage::Get().SceneUnloaded.Subscribe([this](int scene) { OnSceneUnloaded(scene); });
}

void Controller_Scene::OnHide() {
    _sceneUnloaded = Subscription();
}

void Controller_Scene::OnFirstFrame() {
    Subscribe(Events_Manager::Scene_Change, &Controller_Scene::LoadScene);
}

void Controller_Scene::LoadScene(int scene) {
    engine::Stage::Get().LoadScene(scene);
}

// Their completion callbacks are not called, so no animation of the scene left behind raises anything.
void Controller_Scene::OnSceneUnloaded(int /*scene*/) {
    engine::tween::KillAll();
}

}  // namespace velmora
