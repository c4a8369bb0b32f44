/*
 * Keeps track of the main camera and maps world points and rectangles onto the 1080 by 1920
 * canvas. The camera created last becomes the main one.
 */
#include "platform/engine/camera.h"

#include "platform/engine/stage.h"

namespace velmora::engine {
namespace {

Camera* mainCamera = nullptr;

}  // namespace

Camera* Camera::Main() {
    return mainCamera;
}

void Camera::OnCreate() {
    mainCamera = this;
}

void Camera::OnDestroyed() {
    // A camera created later may have taken over; the end of an older one must not clear it.
    if (mainCamera == this) mainCamera = nullptr;
}

void Camera::SetOrthographicSize(float size) {
    _orthographicSize = size;
    Stage::Get().MarkChanged();
}

Vec2 Camera::Position() const {
    return Transform().AnchoredPosition();
}
void Camera::SetPosition(Vec2 position) {
    Transform().SetAnchoredPosition(position);
}

Vec2 Camera::WorldToCanvas(Vec2 world) const {
    // Half the canvas height over half the view height: the default size 9.6 gives 100 canvas
    // units per world unit.
    const float unitsPerWorld = 960.0f / _orthographicSize;
    // The camera's position lands on the canvas centre. With size 9.6 and the camera at (0, 0),
    // world (1, -2) becomes (640, 760).
    return (world - Position()) * unitsPerWorld + Vec2{540, 960};
}

Rect Camera::WorldToCanvas(const engine::Rect& world) const {
    const Vec2 corner = WorldToCanvas(Vec2{world.x, world.y});
    const float unitsPerWorld = 960.0f / _orthographicSize;
    return {corner.x, corner.y, world.width * unitsPerWorld, world.height * unitsPerWorld};
}

}  // namespace velmora::engine
