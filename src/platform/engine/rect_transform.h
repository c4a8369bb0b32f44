// Where an object stands: a rectangle placed by anchors in its parent's rectangle, in canvas units with y up.
// Objects of the world (sprites under the camera) use the same fields in world units.
#pragma once

#include "platform/engine/geometry.h"

namespace velmora::engine {

class Object;

// A point of the object's own space maps to `offset + point * scale` in canvas (or world) space.
struct Placement {
    Vec2 offset;
    Vec2 scale{1, 1};

    Vec2 Apply(Vec2 point) const { return offset + point * scale; }
    Rect Apply(const Rect& rect) const {
        return {offset.x + rect.x * scale.x, offset.y + rect.y * scale.y, rect.width * scale.x, rect.height * scale.y};
    }
    Vec2 Unapply(Vec2 point) const {
        return {(point.x - offset.x) / (scale.x == 0 ? 1 : scale.x),
                (point.y - offset.y) / (scale.y == 0 ? 1 : scale.y)};
    }
};

class RectTransform {
public:
    explicit RectTransform(Object& owner) : _owner(owner) {}

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    Vec2 Scale() const { return _scale; }

    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 size);
    void SetScale(Vec2 scale);
    // Anchors at one point, with the given size: the common case of a fixed-size element.
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Sets the size along one axis, keeping the anchors: the size delta that gives that width or height.
    void SetWidth(float width);
    void SetHeight(float height);

    // The rectangle in the object's own space (the pivot at the origin), before scale.
    Rect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }
    // From the object's own space to the canvas (or the world).
    Placement WorldPlacement() const;
    Rect WorldRect() const { return WorldPlacement().Apply(LocalRect()); }

private:
    Rect ParentRect() const;

    Object& _owner;
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition;
    Vec2 _sizeDelta{100, 100};
    Vec2 _scale{1, 1};
};

}  // namespace velmora::engine
