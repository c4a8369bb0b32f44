/*
 * Turns clicks on two buttons into story events. The menu image's hit target acts as a latch: a
 * menu tap switches it off, and ChangeStatusZoneMenu(true) arms it again.
 */
#include "story/view/touch_controller.h"

#include "core/events_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace velmora {

TouchController::TouchController(ui::Button& gameZone, ui::Button& menuZone, ui::Image& zoneMenu)
    : _gameZone(gameZone.WeakAs<ui::Button>()),
      _menuZone(menuZone.WeakAs<ui::Button>()),
      _zoneMenu(zoneMenu.WeakAs<ui::Image>()) {}

void TouchController::OnCreate() {
    Subscribe(Events_Manager::ChangeStatusZoneMenu, &TouchController::ChangeStatusZoneMenu);
    if (_gameZone) Subscribe(_gameZone->Clicked, [this] { GameZone_Click(); });
    if (_menuZone) Subscribe(_menuZone->Clicked, [this] { MenuZone_Click(); });
}

void TouchController::GameZone_Click() {
    Events_Manager::OnNewAction(true);
}

void TouchController::MenuZone_Click() {
    if (!_zoneMenu || !_zoneMenu->IsHitTarget()) return;
    // Switched off before the event, so a second tap cannot open the menu twice, and a listener
    // that sets the zone again has the last word.
    _zoneMenu->SetHitTarget(false);
    Events_Manager::OnGameMenuStateChange(true);
}

void TouchController::ChangeStatusZoneMenu(bool isActive) {
    if (_zoneMenu) _zoneMenu->SetHitTarget(isActive);
}

}  // namespace velmora
