// Small operations on interface elements that several views share.
#pragma once

namespace velmora::ui {
class Image;
}

namespace velmora {

class UIExtensions {
public:
    // Gives the image's rectangle its sprite's own pivot, so that a resized picture keeps the point drawn into it as
    // its anchor. Without a sprite nothing changes.
    static void SetNativePivot(ui::Image& image);
};

}  // namespace velmora
