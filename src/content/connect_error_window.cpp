/*
 * The exit click destroys the story's objects, looked up by name, and only then asks for the start
 * scene. DestroyStoryObjects is a free function, so other ways out of a story can share it.
 */
#include "content/connect_error_window.h"

#include "core/controller_scene.h"
#include "core/events_manager.h"
#include "platform/engine/stage.h"
#include "platform/ui/button.h"

namespace velmora {

void DestroyStoryObjects() {
    for (const char* name : {"Data_Seria", "Resources", "AudioManager"})
        if (engine::Object* object = engine::Stage::Get().Find(name)) object->Destroy();
}

void ConnectErrorWindow::OnFirstFrame() {
    Subscribe(_exit->Clicked, &ConnectErrorWindow::ExitClick);
}

void ConnectErrorWindow::ExitClick() {
    DestroyStoryObjects();
    Events_Manager::OnScene_Change(static_cast<int>(SceneIndex::Start));
}

}  // namespace velmora
