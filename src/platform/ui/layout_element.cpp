/*
 * Stores the hand-set sizes and marks the stage as changed on each call, even when the value is
 * the same. Sizes are kept unclamped, since a negative one means unset to the layout queries.
 */
#include "platform/ui/layout_element.h"

#include "platform/engine/stage.h"

namespace velmora::ui {

void LayoutElement::SetMinSize(float width, float height) {
    _minWidth = width;
    _minHeight = height;
    engine::Stage::Get().MarkChanged();
}

void LayoutElement::SetPreferredSize(float width, float height) {
    _preferredWidth = width;
    _preferredHeight = height;
    engine::Stage::Get().MarkChanged();
}

// The height is passed back as it stands, so an unset height stays unset.
void LayoutElement::SetPreferredWidth(float width) {
    SetPreferredSize(width, _preferredHeight);
}

void LayoutElement::SetPreferredHeight(float height) {
    SetPreferredSize(_preferredWidth, height);
}

void LayoutElement::SetFlexible(float width, float height) {
    _flexibleWidth = width;
    _flexibleHeight = height;
    engine::Stage::Get().MarkChanged();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    _ignoreLayout = ignore;
    engine::Stage::Get().MarkChanged();
}

}  // namespace velmora::ui
