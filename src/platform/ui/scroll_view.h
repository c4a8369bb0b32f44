// A viewport onto content larger than it: the content moves under the player's drag, glides on after a flick and
// springs back when pulled past its ends; the wheel scrolls it too. A tap that does not move past the drag threshold
// reaches the button under it as a click.
//
// Positions are normalised as shares of the hidden length: vertically 0 shows the content's bottom and 1 its top.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/life.h"
#include "platform/engine/pointer.h"
#include "platform/system/event.h"

namespace velmora::ui {

class Scrollbar;

class ScrollView : public engine::Component, public engine::PointerHandler {
public:
    enum class Movement {
        // Pulled past an end, the content stretches away and springs back.
        kElastic,
        kClamped,
    };

    Event<void(engine::Vec2)> ValueChanged;

    // The viewport should carry a mask; the content is a child of it.
    void SetViewport(engine::Object& viewport);
    void SetContent(engine::Object& content);
    engine::Object* Viewport() const { return _viewport.Get(); }
    engine::Object* Content() const { return _content.Get(); }
    void SetAxes(bool horizontal, bool vertical);
    void SetMovement(Movement movement);
    // Seconds that a spring back takes, about.
    void SetElasticity(float seconds);
    void SetInertia(bool inertia);
    // The share of its speed that a glide keeps after one second.
    void SetDecelerationRate(float rate);
    // Canvas units for each step of the wheel.
    void SetScrollSensitivity(float units);
    // Follows the position, and moves the content when the player moves it.
    void SetVerticalScrollbar(Scrollbar& scrollbar);

    engine::Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(engine::Vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position);
    engine::Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    bool WantsScroll() const override { return true; }
    void OnScroll(const engine::PointerEvent& event) override;

protected:
    void OnFrame() override;

private:
    struct Bounds;
    Bounds Measure() const;
    // Canvas units that the content must move to cover the viewport again.
    engine::Vec2 Overshoot(engine::Vec2 move = {}) const;
    engine::Vec2 Position() const;
    void MoveTo(engine::Vec2 position);
    float UnitsPerCanvas() const;
    void Report();

    engine::Ref<engine::Object> _viewport;
    engine::Ref<engine::Object> _content;
    engine::Ref<engine::Component> _scrollbar;
    Subscription _scrollbarMoved;
    bool _horizontal = false;
    bool _vertical = true;
    Movement _movement = Movement::kElastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 60;
    bool _dragging = false;
    engine::Vec2 _pointerStart;
    engine::Vec2 _contentStart;
    engine::Vec2 _velocity;
    engine::Vec2 _lastPosition;
    engine::Vec2 _reported{-1, -1};
};

}  // namespace velmora::ui
