/*
 * Narrows the draw state by the control's own switch.
 */
#include "platform/ui/control.h"

#include "platform/engine/stage.h"

namespace velmora::ui {

void Control::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    engine::Stage::Get().MarkChanged();
}

void Control::Enter(engine::DrawState& state) {
    // Taken before the own switch is mixed in, so it tells only of what lies above.
    _groupsAllow = state.interactable;
    state.interactable = state.interactable && _interactable;
}

}  // namespace velmora::ui
