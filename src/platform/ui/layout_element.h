// Overrides what a layout reads of its object: sizes set by hand, or left out of its parent's layout altogether.
// A negative size is unset, so that the object's own sources speak.
#pragma once

#include "platform/engine/component.h"

namespace velmora::ui {

class LayoutElement : public engine::Component {
public:
    float MinWidth() const { return _minWidth; }
    float MinHeight() const { return _minHeight; }
    float PreferredWidth() const { return _preferredWidth; }
    float PreferredHeight() const { return _preferredHeight; }
    float FlexibleWidth() const { return _flexibleWidth; }
    float FlexibleHeight() const { return _flexibleHeight; }
    bool IgnoresLayout() const { return _ignoreLayout; }

    void SetMinSize(float width, float height);
    void SetPreferredSize(float width, float height);
    void SetPreferredWidth(float width);
    void SetPreferredHeight(float height);
    void SetFlexible(float width, float height);
    void SetIgnoreLayout(bool ignore);

private:
    float _minWidth = -1;
    float _minHeight = -1;
    float _preferredWidth = -1;
    float _preferredHeight = -1;
    float _flexibleWidth = -1;
    float _flexibleHeight = -1;
    bool _ignoreLayout = false;
};

}  // namespace velmora::ui
