// The exit of the download-failure window: the story is left as the in-story menu leaves it.
#pragma once

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Button;
}

class ConnectErrorWindow : public engine::Component {
public:
    explicit ConnectErrorWindow(ui::Button& exit) : _exit(&exit) {}

    void ExitClick();

protected:
    void OnFirstFrame() override;

private:
    ui::Button* _exit;
};

// Destroys the objects that live while a story is played ("Data_Seria", "Resources", "AudioManager"), whichever exist.
void DestroyStoryObjects();

}  // namespace velmora
