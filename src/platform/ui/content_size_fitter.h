// Gives its object the size that its contents want: a list's content grows with its rows, a bubble with its text.
#pragma once

#include "platform/ui/layout.h"

namespace velmora::ui {

class ContentSizeFitter : public LayoutController {
public:
    enum class Fit { kUnconstrained, kMinSize, kPreferredSize };

    void SetFit(Fit horizontal, Fit vertical);

    void FitSelf() override;
    float FittedHeight(float width, float current) const override;

private:
    Fit _horizontal = Fit::kUnconstrained;
    Fit _vertical = Fit::kPreferredSize;
};

}  // namespace velmora::ui
