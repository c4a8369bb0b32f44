/*
 * Walks the scene's objects in drawing order and uses that one walk for drawing, for listing
 * graphics and for finding what a tap hits. A DrawState travels down the tree, changed by the
 * Enter of the graphics it passes. Because the three uses share the walk, what is drawn on top is
 * also what is hit first.
 */
#include "platform/engine/graphic.h"

#include "platform/engine/camera.h"
#include "platform/engine/renderer.h"
#include "platform/engine/stage.h"
#include "platform/system/log.h"

namespace velmora::engine {

Rect Graphic::CanvasRect() const {
    const engine::Rect world = Owner().Transform().WorldRect();
    if (!Owner().IsInWorld()) return world;
    const Camera* camera = Camera::Main();
    // Without a main camera a world object has no place on the canvas and gets a zero-sized
    // rectangle.
    return camera ? camera->WorldToCanvas(world) : engine::Rect{};
}

bool Graphic::Hits(Vec2 point) const {
    return CanvasRect().Contains(point);
}

namespace {

// The state is passed by value, so changes made below an object cannot reach its siblings. Parents
// come before their children, which therefore draw over them.
template <class Visit>
void Walk(Object& object, DrawState state, Visit& visit) {
    if (!object.IsActiveSelf() || object.IsDestroying()) return;
    // Collected once, so that the same graphics get Enter and Leave even if one stops being live
    // while it draws.
    std::vector<Graphic*> graphics;
    for (const auto& component : object.Components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->IsLive())
            graphics.push_back(graphic);
    for (Graphic* graphic : graphics) graphic->Enter(state);
    for (Graphic* graphic : graphics) visit(*graphic, state);
    for (const auto& child : object.Children()) Walk(*child, state, visit);
    for (auto at = graphics.rbegin(); at != graphics.rend(); ++at) (*at)->Leave(state);
}

template <class Visit>
void WalkAll(Visit&& visit) {
    for (Object* root : Stage::Get().RootsInDrawingOrder()) {
        // Each root starts from a fresh state; no alpha or clip carries over from the root before.
        DrawState state;
        state.inWorld = root->IsInWorld();
        if (state.inWorld && !Camera::Main()) continue;
        Walk(*root, state, visit);
    }
}

}  // namespace

void DrawScene() {
    bool clipped = false;
    std::optional<Rect> current;
    WalkAll([&](Graphic& graphic, const DrawState& state) {
        if (state.alpha <= 0) return;
        // The clip is switched only when it differs from the last one, so neighbours under the
        // same mask share it. At most one clip is pushed at a time.
        if (state.clip != current || (state.clip.has_value() != clipped)) {
            if (clipped) renderer::PopClip();
            clipped = state.clip.has_value();
            if (clipped) renderer::PushClip(*state.clip);
            current = state.clip;
        }
        log::Guarded([&] { graphic.Draw(state); });
    });
    // Takes back the clip left by the last drawn graphic, keeping pushes and pops balanced.
    if (clipped) renderer::PopClip();
}

void ForEachGraphic(const std::function<void(Graphic&, const DrawState&)>& visit) {
    WalkAll(visit);
}

Hit HitTest(Vec2 point) {
    Hit hit;
    WalkAll([&](Graphic& graphic, const DrawState& state) {
        if (!graphic.IsHitTarget() || !state.hits) return;
        if (state.clip && !state.clip->Contains(point)) return;
        if (!graphic.Hits(point)) return;
        // Later graphics lie on top, so the last match wins. One that is not interactable is still
        // reported and thus covers what lies beneath it.
        hit = {&graphic, state.interactable};
    });
    return hit;
}

}  // namespace velmora::engine
