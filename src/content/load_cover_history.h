// The story's loading picture, drawn in the world behind the loading scene's interface and scaled to fill a camera
// view of half-height 5 without distortion.
#pragma once

#include "platform/engine/component.h"

namespace velmora {

namespace ui {
class SpriteRenderer;
}

class LoadCoverHistory : public engine::Component {
protected:
    void OnFirstFrame() override;

private:
    ui::SpriteRenderer* _imageCover = nullptr;
};

// The scale that makes a picture of aspect `picture` (height ÷ width) fill a view of aspect `screen` and
// half-height 5, given the picture's drawn half-height `halfHeight` at scale 1.
float CoverScale(float screen, float picture, float halfHeight);

}  // namespace velmora
