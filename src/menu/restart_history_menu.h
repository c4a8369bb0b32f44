// The restart menu of the story window: replay the current season from its first episode, or the current episode,
// each for a clock. A choice marks the story for restart, charges the clock and opens the episode-loading scene,
// where the save is rewound.
#pragma once

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class Button;
}

class RestartHistoryMenu : public engine::Component {
public:
    static constexpr int kRestartPrice = 1;

    RestartHistoryMenu(ui::Button& seasonButton, ui::Button& seriaButton, ui::Button& closeButton)
        : _seasonButton(&seasonButton), _seriaButton(&seriaButton), _closeButton(&closeButton) {}

    void RestartSeasonClick();
    void RestartSeriaClick();
    void CloseClick();
    // The episode can be replayed only once it is released; a finished story replays its last season.
    void CheckButtonsActive();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // Marks the current story for a replay of its season or its episode, takes the clock and opens the loading scene.
    void Restart(bool isSeason);

    ui::Button* _seasonButton;
    ui::Button* _seriaButton;
    ui::Button* _closeButton;
};

}  // namespace velmora
