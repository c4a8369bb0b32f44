// Clips its subtree to its rectangle: what lies outside is neither drawn nor tapped. A scroll view's viewport.
#pragma once

#include "platform/engine/graphic.h"

namespace velmora::ui {

class Mask : public engine::Graphic {
public:
    void Enter(engine::DrawState& state) override;
};

}  // namespace velmora::ui
