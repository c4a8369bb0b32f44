/*
 * Sizes its own object so that width divided by height equals a ratio, starting from one of its
 * sides or from the room in its parent. The setters only record the value and mark the stage as
 * changed; FitSelf does the resizing.
 */
#include "platform/ui/aspect_fitter.h"

#include "platform/engine/stage.h"

namespace velmora::ui {
namespace {

// What a root object fills.
constexpr engine::Vec2 kCanvasSize{1080, 1920};

}  // namespace

void AspectFitter::SetMode(Mode mode) {
    _mode = mode;
    engine::Stage::Get().MarkChanged();
}

void AspectFitter::SetRatio(float ratio) {
    // Zero, negative and NaN ratios are ignored, which keeps the divisions by _ratio valid.
    if (ratio > 0) _ratio = ratio;
    engine::Stage::Get().MarkChanged();
}

void AspectFitter::FitSelf() {
    engine::RectTransform& rect = Transform();
    switch (_mode) {
        case Mode::kNone:
            return;
        case Mode::kWidthControlsHeight:
            rect.SetHeight(rect.Size().x / _ratio);
            return;
        case Mode::kHeightControlsWidth:
            rect.SetWidth(rect.Size().y * _ratio);
            return;
        case Mode::kFitInParent:
        case Mode::kEnvelopeParent: {
            const engine::Object* parent = Owner().Parent();
            const engine::Vec2 room = parent ? parent->Transform().Size() : kCanvasSize;
            // Room without an area has no ratio to compare, so the rectangle is left as it is.
            if (room.x <= 0 || room.y <= 0) return;
            const bool parentIsWider = room.x / room.y > _ratio;
            // Ratio 1 in a room of 1080 by 1920: fitting takes the width and gives 1080 by 1080,
            // enveloping takes the height and gives 1920 by 1920.
            const bool byHeight = parentIsWider == (_mode == Mode::kFitInParent);
            const engine::Vec2 size =
                byHeight ? engine::Vec2{room.y * _ratio, room.y} : engine::Vec2{room.x, room.x / _ratio};
            if (rect.AnchorMin() != engine::Vec2{0, 0} || rect.AnchorMax() != engine::Vec2{1, 1})
                rect.SetAnchors({0, 0}, {1, 1});
            rect.SetAnchoredPosition({0, 0});
            // With the anchors on the parent's corners the delta is added to the parent's size, so
            // 1080 high in 1920 needs -840.
            rect.SetSizeDelta(size - room);
            return;
        }
    }
}

float AspectFitter::FittedHeight(float width, float current) const {
    return _mode == Mode::kWidthControlsHeight ? width / _ratio : current;
}

}  // namespace velmora::ui
