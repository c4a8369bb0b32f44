/*
 * Computes rectangles on demand from anchors, pivot, size delta and the chain of parents. The
 * setters just store values and mark the stage as changed; no result is cached, so a change in a
 * parent shows in its descendants at the next query. LocalRect climbs through ParentRect for
 * sizes, while WorldPlacement climbs for offsets and scales.
 */
#include "platform/engine/rect_transform.h"

#include "platform/engine/object.h"
#include "platform/engine/stage.h"

namespace velmora::engine {
namespace {

constexpr Rect kCanvas{0, 0, 1080, 1920};

void Changed() {
    Stage::Get().MarkChanged();
}

}  // namespace

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}

void RectTransform::SetPivot(Vec2 pivot) {
    _pivot = pivot;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    if (position == _anchoredPosition) return;
    _anchoredPosition = position;
    Changed();
}

void RectTransform::SetSizeDelta(Vec2 size) {
    if (size == _sizeDelta) return;
    _sizeDelta = size;
    Changed();
}

void RectTransform::SetScale(Vec2 scale) {
    if (scale == _scale) return;
    _scale = scale;
    Changed();
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    _anchorMin = _anchorMax = anchor;
    _anchoredPosition = position;
    _sizeDelta = size;
    _pivot = pivot;
    Changed();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _pivot = {0.5f, 0.5f};
    // Left 10 and right 30 in a parent 1080 wide give a delta of -40 and a position of -10: the
    // width is 1040, running from 10 to 1050.
    _sizeDelta = {-(left + right), -(bottom + top)};
    _anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
    Changed();
}

void RectTransform::SetWidth(float width) {
    const Rect parent = ParentRect();
    // Solves LocalRect for the delta: with anchors 0 and 1 in a 1080 parent, width 1000 needs -80.
    // If the parent is resized later, the width follows it again.
    SetSizeDelta({width - parent.width * (_anchorMax.x - _anchorMin.x), _sizeDelta.y});
}

void RectTransform::SetHeight(float height) {
    const Rect parent = ParentRect();
    SetSizeDelta({_sizeDelta.x, height - parent.height * (_anchorMax.y - _anchorMin.y)});
}

Rect RectTransform::ParentRect() const {
    if (const Object* parent = _owner.Parent()) return parent->Transform().LocalRect();
    return _owner.IsInWorld() ? Rect{} : kCanvas;
}

Rect RectTransform::LocalRect() const {
    const Rect parent = ParentRect();
    const float width = parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
    const float height = parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
    return {-width * _pivot.x, -height * _pivot.y, width, height};
}

Placement RectTransform::WorldPlacement() const {
    const Object* parentObject = _owner.Parent();
    const Rect parent = ParentRect();
    const Placement outer = parentObject ? parentObject->Transform().WorldPlacement() : Placement{};
    const Vec2 anchorMin{parent.x + parent.width * _anchorMin.x, parent.y + parent.height * _anchorMin.y};
    const Vec2 anchorMax{parent.x + parent.width * _anchorMax.x, parent.y + parent.height * _anchorMax.y};
    // The parent's rectangle has its pivot at the origin, the same space that `outer` maps from.
    // This object's own scale is left out here, as scaling leaves its pivot in place.
    const Vec2 pivotInParent = anchorMin + (anchorMax - anchorMin) * _pivot + _anchoredPosition;
    return {outer.Apply(pivotInParent), outer.scale * _scale};
}

}  // namespace velmora::engine
