/*
 * Narrows the inherited clip to its overlap with this rectangle, so nested masks only shrink it.
 */
#include "platform/ui/mask.h"

namespace velmora::ui {

void Mask::Enter(engine::DrawState& state) {
    const engine::Rect own = CanvasRect();
    state.clip = state.clip ? state.clip->Intersect(own) : own;
}

}  // namespace velmora::ui
