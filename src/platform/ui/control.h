// What the player operates: it takes taps only while interactable, and nothing inside it takes any either.
#pragma once

#include "platform/engine/graphic.h"
#include "platform/engine/pointer.h"

namespace velmora::ui {

class Control : public engine::Graphic, public engine::PointerHandler {
public:
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);

    void Enter(engine::DrawState& state) override;

protected:
    // Interactable itself and under every group above it, as of the last time it was drawn or hit-tested.
    bool IsOperable() const { return _interactable && _groupsAllow; }

private:
    bool _interactable = true;
    bool _groupsAllow = true;
};

}  // namespace velmora::ui
