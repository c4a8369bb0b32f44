/*
 * Sets an object's width and height from what its layout reports, leaving an unconstrained axis
 * alone.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/engine/stage.h"

namespace velmora::ui {

void ContentSizeFitter::SetFit(Fit horizontal, Fit vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
    engine::Stage::Get().MarkChanged();
}

void ContentSizeFitter::FitSelf() {
    engine::Object& object = Owner();
    if (_horizontal != Fit::kUnconstrained)
        Transform().SetWidth(_horizontal == Fit::kMinSize ? layout::MinWidth(object) : layout::PreferredWidth(object));
    // Height comes after width, since the preferred height is measured at the width just set. The
    // 0 would be returned only for an unconstrained height, ruled out here.
    if (_vertical != Fit::kUnconstrained) Transform().SetHeight(FittedHeight(Transform().Size().x, 0));
}

float ContentSizeFitter::FittedHeight(float width, float current) const {
    switch (_vertical) {
        case Fit::kUnconstrained:
            return current;
        case Fit::kMinSize:
            return layout::MinHeight(Owner());
        case Fit::kPreferredSize:
            return layout::PreferredHeight(Owner(), width);
    }
    return current;
}

}  // namespace velmora::ui
