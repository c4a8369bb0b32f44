/*
 * Sets the pivot from the current sprite, so the sprite is checked for first.
 */
#include "story/view/ui_extensions.h"

#include "platform/ui/image.h"

namespace velmora {

void UIExtensions::SetNativePivot(ui::Image& image) {
    if (!image.HasSprite()) return;
    image.Transform().SetPivot(image.CurrentSprite().pivot);
}

}  // namespace velmora
