/*
 * Passes each progress report straight to the label, with no state of its own.
 */
#include "core/controller_loading1.h"

#include <cmath>
#include <string>

#include "core/events_manager.h"
#include "platform/ui/label.h"

namespace velmora {

void Controller_Loading1::OnCreate() {
    Subscribe(Events_Manager::Controller_Loading_Change, &Controller_Loading1::Change);
}

void Controller_Loading1::Change(float value, bool /*isAnimation*/) {
    // Rounds to the nearest whole number, halves upwards: 59.5 shows "60%".
    _textPercent->SetText(std::to_string(std::lround(value)) + "%");
}

}  // namespace velmora
