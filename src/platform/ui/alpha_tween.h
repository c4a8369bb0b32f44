// A fade of anything drawn with an alpha of its own: an image, a label, a canvas group. The tween reads and writes
// the target through the pointer, so whoever starts it makes it end with the target.
#pragma once

#include "platform/engine/tween.h"

namespace velmora::ui {

template <class Faded>
engine::Tween AlphaTween(Faded* target, float alpha, float seconds) {
    return engine::tween::Float([target] { return target->Alpha(); }, [target](float a) { target->SetAlpha(a); }, alpha,
                                seconds);
}

}  // namespace velmora::ui
