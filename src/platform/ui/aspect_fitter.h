// Keeps its object's width to height at a ratio: a cover picture whose height decides its width, a video that fills
// the screen.
#pragma once

#include "platform/ui/layout.h"

namespace velmora::ui {

class AspectFitter : public LayoutController {
public:
    enum class Mode {
        kNone,
        kWidthControlsHeight,
        kHeightControlsWidth,
        // As large as fits inside the parent, or as small as covers it, centred.
        kFitInParent,
        kEnvelopeParent,
    };

    Mode CurrentMode() const { return _mode; }
    // Width divided by height.
    float Ratio() const { return _ratio; }
    void SetMode(Mode mode);
    void SetRatio(float ratio);

    void FitSelf() override;
    float FittedHeight(float width, float current) const override;

private:
    Mode _mode = Mode::kNone;
    float _ratio = 1;
};

}  // namespace velmora::ui
