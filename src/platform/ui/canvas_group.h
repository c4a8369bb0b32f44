// Sets what holds for a whole subtree: its alpha, multiplied down, whether it can be operated, and whether taps stop
// on it or pass through to what lies beneath.
#pragma once

#include "platform/engine/graphic.h"

namespace velmora::ui {

class CanvasGroup : public engine::Graphic {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks);

    void Enter(engine::DrawState& state) override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace velmora::ui
