// The orthographic camera through which the world's sprites are seen. The world is measured in units of 100
// picture pixels; the camera stands at its object's position and sees `orthographic size` units above and below.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/geometry.h"

namespace velmora::engine {

inline constexpr float kPixelsPerUnit = 100;

class Camera : public Component {
public:
    // The camera that draws the world, or null.
    static Camera* Main();

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size);
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    // The width of the view, in world units, for the canvas's 9:16.
    float ViewWidth() const { return _orthographicSize * 2 * 1080.0f / 1920.0f; }

    Vec2 WorldToCanvas(Vec2 world) const;
    Rect WorldToCanvas(const Rect& world) const;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    float _orthographicSize = 9.6f;
};

}  // namespace velmora::engine
