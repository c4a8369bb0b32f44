// The scene's two tap zones: a tap on the game zone moves the story on, a tap on the menu zone opens the in-story
// menu. The interpreter keeps the game zone active only while the story waits for a tap.
#pragma once

#include "platform/engine/component.h"

namespace velmora::ui {
class Button;
class Image;
}  // namespace velmora::ui

namespace velmora {

class TouchController : public engine::Component {
public:
    TouchController(ui::Button& gameZone, ui::Button& menuZone, ui::Image& zoneMenu);

    void GameZone_Click();
    void MenuZone_Click();
    void ChangeStatusZoneMenu(bool isActive);

protected:
    void OnCreate() override;

private:
    engine::Ref<ui::Button> _gameZone;
    engine::Ref<ui::Button> _menuZone;
    engine::Ref<ui::Image> _zoneMenu;
};

}  // namespace velmora
