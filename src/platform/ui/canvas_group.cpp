/*
 * Passes a subtree's alpha and input switches down through the draw state.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/engine/stage.h"

namespace velmora::ui {

void CanvasGroup::SetAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == _alpha) return;
    _alpha = alpha;
    engine::Stage::Get().MarkChanged();
}

void CanvasGroup::SetInteractable(bool interactable) {
    _interactable = interactable;
    engine::Stage::Get().MarkChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    _blocksRaycasts = blocks;
    engine::Stage::Get().MarkChanged();
}

void CanvasGroup::Enter(engine::DrawState& state) {
    // Multiplied and and-ed, so groups nest: 0.5 within 0.5 gives 0.25, and an inner group cannot
    // enable what an outer one has disabled.
    state.alpha *= _alpha;
    state.interactable = state.interactable && _interactable;
    state.hits = state.hits && _blocksRaycasts;
}

}  // namespace velmora::ui
