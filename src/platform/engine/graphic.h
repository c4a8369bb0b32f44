// What takes part in drawing and in finding what a tap hits.
//
// The scene is walked in drawing order: for an active object its components' Enter run first (a group's alpha, a
// mask's clip), then their Draw, then the children, then Leave in reverse.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/geometry.h"

namespace velmora::engine {

struct DrawState {
    float alpha = 1;
    // Where drawing and hits are cut off, in canvas units; nothing: no clip.
    std::optional<Rect> clip;
    // False below a group that lets taps through or is not interactable.
    bool hits = true;
    bool interactable = true;
    // The canvas rectangle of the world camera's view, for objects in the world.
    bool inWorld = false;
};

class Graphic : public Component {
public:
    // Changes the state for this object's graphics and its subtree, and takes it back afterwards.
    virtual void Enter(DrawState& /*state*/) {}
    virtual void Leave(DrawState& /*state*/) {}
    virtual void Draw(const DrawState& /*state*/) {}

    // Whether a tap at this point (canvas units) lands on this graphic. Most graphics test their rectangle.
    virtual bool Hits(Vec2 point) const;
    bool IsHitTarget() const { return _hitTarget; }
    void SetHitTarget(bool target) { _hitTarget = target; }

    // Where the graphic lies on the canvas (through the camera for world objects).
    Rect CanvasRect() const;
    // The text it shows, for a label; what the driver and the tests look for.
    virtual std::string_view ShownText() const { return {}; }
    // Its own alpha, before the groups above it.
    virtual float Opacity() const { return 1; }

private:
    bool _hitTarget = false;
};

// Walks every active object in drawing order.
void DrawScene();
// Calls `visit` for every live graphic in drawing order, with the state it is drawn in.
void ForEachGraphic(const std::function<void(Graphic&, const DrawState&)>& visit);

struct Hit {
    Graphic* graphic = nullptr;
    bool interactable = true;
};
// The topmost hit target under a canvas point, if any.
Hit HitTest(Vec2 point);

}  // namespace velmora::engine
