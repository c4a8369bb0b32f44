/*
 * Moves the content by its anchored position, from drags, the wheel, the scrollbar, direct calls
 * and the glide in OnFrame. Measure takes both rectangles in canvas space, Overshoot tells how far
 * the content is from covering the view, and UnitsPerCanvas converts such distances before MoveTo
 * applies them. During a drag OnFrame only measures speed; after it, the same speed feeds the
 * glide or the spring. Changes of position end in Report, which updates the scrollbar and tells
 * listeners.
 */
#include "platform/ui/scroll_view.h"

#include <cmath>

#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/ui/scrollbar.h"

namespace velmora::ui {
namespace {

// How hard an over-pull resists: the content shows less of each further unit pulled.
constexpr float kStretchResistance = 0.55f;
// Glides slower than this, in anchored units a second, stop.
constexpr float kRestingSpeed = 1;
// A spring back that is nearer its end than this ends there.
constexpr float kRestingDistance = 0.1f;

// The result nears the view's size but never reaches it, however far the pull: 100 units over in a
// view of 100 show as about 35. The sign of the pull is kept.
float Rubber(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    const float shown = viewSize * (1 - 1 / (1 + std::abs(over) * kStretchResistance / viewSize));
    return std::copysign(shown, over);
}

// A critically damped spring towards `target`, which settles in about `seconds` without overshooting.
float Spring(float current, float target, float& velocity, float seconds, float dt) {
    // The floor on the seconds keeps a zero elasticity from dividing by zero; it then springs back
    // almost at once.
    const float omega = 2 / std::max(seconds, 0.0001f);
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (velocity + omega * change) * dt;
    velocity = (velocity - omega * pull) * decay;
    const float next = target + (change + pull) * decay;
    // The decay alone would only creep towards the target. Landing on it exactly lets the
    // overshoot become zero and the spring rest.
    if (std::abs(next - target) < kRestingDistance) {
        velocity = 0;
        return target;
    }
    return next;
}

// With a view of 100 starting at 0 and content of 300 starting at -50, 200 are hidden and the
// share is 0.25. Over-pulled content gives shares below 0 or above 1. When nothing is hidden, the
// division is avoided and the answer is 0 or 1.
float Share(float viewStart, float viewSize, float contentStart, float contentSize) {
    const float hidden = contentSize - viewSize;
    if (hidden <= 0.001f) return viewStart > contentStart + 0.001f ? 1 : 0;
    return (viewStart - contentStart) / hidden;
}

}  // namespace

// Both rectangles are in canvas space. The content is widened to at least the view's size, so it
// may be larger than the object's real rectangle.
struct ScrollView::Bounds {
    engine::Rect view;
    engine::Rect content;
};

void ScrollView::SetViewport(engine::Object& viewport) {
    _viewport = viewport.Weak();
}

void ScrollView::SetContent(engine::Object& content) {
    _content = content.Weak();
    // Without this, a drag could take the jump from the old content's position for speed.
    _lastPosition = Position();
}

void ScrollView::SetAxes(bool horizontal, bool vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
}

void ScrollView::SetMovement(Movement movement) {
    _movement = movement;
}
void ScrollView::SetElasticity(float seconds) {
    _elasticity = seconds;
}
void ScrollView::SetInertia(bool inertia) {
    _inertia = inertia;
    if (!inertia) _velocity = {};
}
void ScrollView::SetDecelerationRate(float rate) {
    _decelerationRate = rate;
}
void ScrollView::SetScrollSensitivity(float units) {
    _scrollSensitivity = units;
}

void ScrollView::SetVerticalScrollbar(Scrollbar& scrollbar) {
    _scrollbar = scrollbar.Weak();
    // The callback holds a bare pointer to this view, so the subscription is kept in a member. It
    // leads back to Report, which sets the bar without notifying, so the two do not call each
    // other endlessly.
    _scrollbarMoved = scrollbar.ValueChanged.Subscribe([this](float value) { SetVerticalNormalizedPosition(value); });
    // Forgetting the last reported position makes Report raise ValueChanged even though the
    // content has not moved.
    _reported = {-1, -1};
    Report();
}

ScrollView::Bounds ScrollView::Measure() const {
    const engine::Object* viewport = _viewport ? _viewport.Get() : &Owner();
    Bounds bounds{viewport->Transform().WorldRect(), {}};
    if (!_content) return bounds;
    engine::Rect& content = bounds.content;
    content = _content->Transform().WorldRect();
    // Content smaller than the view cannot scroll: it is held at the side its pivot names.
    const engine::Vec2 pivot = _content->Transform().Pivot();
    if (content.width < bounds.view.width) {
        // The spare room is added on the sides according to the pivot. Content 60 high in a view
        // of 100 with its pivot at the top grows downwards by 40, so its top edge is what must
        // meet the view's top.
        content.x -= (bounds.view.width - content.width) * pivot.x;
        content.width = bounds.view.width;
    }
    if (content.height < bounds.view.height) {
        content.y -= (bounds.view.height - content.height) * pivot.y;
        content.height = bounds.view.height;
    }
    return bounds;
}

// Tests the content as if it had already moved by `move`. Measure makes it at least as large as
// the view, so at most one end of an axis can be exposed. For a view from 0 to 100 and content
// from 20 to 320 the answer is -20; an axis that does not scroll gives 0.
engine::Vec2 ScrollView::Overshoot(engine::Vec2 move) const {
    const Bounds bounds = Measure();
    const engine::Rect& view = bounds.view;
    engine::Rect content = bounds.content;
    content.x += move.x;
    content.y += move.y;
    engine::Vec2 offset;
    if (_horizontal) {
        if (content.x > view.x)
            offset.x = view.x - content.x;
        else if (content.Right() < view.Right())
            offset.x = view.Right() - content.Right();
    }
    if (_vertical) {
        if (content.y > view.y)
            offset.y = view.y - content.y;
        else if (content.Top() < view.Top())
            offset.y = view.Top() - content.Top();
    }
    return offset;
}

// Anchored positions are in the parent's units: under a parent scaled by 2, one canvas unit is
// half an anchored one. The vertical scale serves both axes, and a zero scale counts as 1 to avoid
// dividing by it.
float ScrollView::UnitsPerCanvas() const {
    const engine::Object* parent = _content ? _content->Parent() : nullptr;
    const float scale = parent ? parent->Transform().WorldPlacement().scale.y : 1;
    return scale != 0 ? 1 / scale : 1;
}

engine::Vec2 ScrollView::Position() const {
    return _content ? _content->Transform().AnchoredPosition() : engine::Vec2{};
}

void ScrollView::MoveTo(engine::Vec2 position) {
    if (_content) _content->Transform().SetAnchoredPosition(position);
}

void ScrollView::OnBeginDrag(const engine::PointerEvent& event) {
    if (!_content) return;
    _dragging = true;
    _pointerStart = event.position;
    _contentStart = Position();
    // Pressing and dragging catches a glide that is still running.
    _velocity = {};
}

void ScrollView::OnDrag(const engine::PointerEvent& event) {
    if (!_dragging || !_content) return;
    const float units = UnitsPerCanvas();
    // The target is worked out from the start of the drag, not from the last event, so the
    // resistance is not applied again to content that is already stretched.
    engine::Vec2 pull = (event.position - _pointerStart) * units;
    if (!_horizontal) pull.x = 0;
    if (!_vertical) pull.y = 0;
    engine::Vec2 target = _contentStart + pull;
    // Overshoot starts from where the content is now, so it is given the remaining move in canvas
    // units, and its answer is converted back.
    const engine::Vec2 over = Overshoot((target - Position()) / units) * units;
    // This puts the content exactly at its end, where clamped movement leaves it. Elastic movement
    // then lets part of the pull through: 100 too far in a view of 100 gives an `over` of -100,
    // and subtracting about -35 leaves it 35 past the end.
    target += over;
    if (_movement == Movement::kElastic) {
        const engine::Vec2 view = Measure().view.Size() * units;
        target.x -= Rubber(over.x, view.x);
        target.y -= Rubber(over.y, view.y);
    }
    MoveTo(target);
    Report();
}

void ScrollView::OnEndDrag(const engine::PointerEvent& /*event*/) {
    // The speed is left as measured, for OnFrame to glide on with.
    _dragging = false;
}

void ScrollView::OnScroll(const engine::PointerEvent& event) {
    if (!_content) return;
    const float step = event.scroll * _scrollSensitivity;
    // Turning the wheel away from the player shows what lies above, or to the left.
    const engine::Vec2 move = _vertical ? engine::Vec2{0, -step} : engine::Vec2{step, 0};
    const float units = UnitsPerCanvas();
    // Adding the overshoot stops the wheel at the end without stretching: a move of -60 with only
    // 20 left gets a correction of 40 and becomes -20.
    MoveTo(Position() + (move + Overshoot(move)) * units);
    _velocity = {};
    Report();
}

void ScrollView::OnFrame() {
    if (!_content) return;
    const float dt = engine::time::DeltaTime();
    // The drag speed below divides by the frame time, so a paused frame must not get that far.
    if (dt <= 0) return;
    engine::Vec2 position = Position();
    if (!_dragging) {
        const engine::Vec2 over = Overshoot() * UnitsPerCanvas();
        const bool axes[] = {_horizontal, _vertical};
        float* values[] = {&position.x, &position.y};
        float* speeds[] = {&_velocity.x, &_velocity.y};
        const float offsets[] = {over.x, over.y};
        for (int axis = 0; axis < 2; ++axis) {
            float& value = *values[axis];
            float& speed = *speeds[axis];
            if (!axes[axis]) {
                speed = 0;
            } else if (_movement == Movement::kElastic && offsets[axis] != 0) {
                // The glide's speed is handed to the spring, so a flick runs a little past the end
                // before it is pulled back.
                value = Spring(value, value + offsets[axis], speed, _elasticity, dt);
            } else if (_inertia) {
                // Raising the rate to the frame time makes the slowing independent of the frame
                // rate: at 0.135, half a second keeps about 0.37 of the speed, in however many
                // frames.
                speed *= std::pow(_decelerationRate, dt);
                if (std::abs(speed) < kRestingSpeed) speed = 0;
                value += speed * dt;
            } else {
                speed = 0;
            }
        }
        MoveTo(position);
        if (_movement == Movement::kClamped) {
            // This measures the content where it has just been put, so it must follow the MoveTo
            // above. A corrected axis loses its speed, or it would push against the end on each
            // frame.
            const engine::Vec2 back = Overshoot() * UnitsPerCanvas();
            if (back.x != 0) _velocity.x = 0;
            if (back.y != 0) _velocity.y = 0;
            MoveTo(position + back);
        }
    } else if (_inertia) {
        const engine::Vec2 measured = (position - _lastPosition) / dt;
        // Blending evens out jerky pointer input: a frame of 0.02 seconds takes a fifth of the new
        // measurement, and one of 0.1 or longer takes it whole.
        _velocity = engine::Lerp(_velocity, measured, std::min(1.0f, dt * 10));
    }
    _lastPosition = Position();
    Report();
}

engine::Vec2 ScrollView::NormalizedPosition() const {
    const Bounds bounds = Measure();
    const engine::Rect& view = bounds.view;
    const engine::Rect& content = bounds.content;
    return {Share(view.x, view.width, content.x, content.width), Share(view.y, view.height, content.y, content.height)};
}

void ScrollView::SetNormalizedPosition(engine::Vec2 position) {
    if (!_content) return;
    const Bounds bounds = Measure();
    const engine::Rect& view = bounds.view;
    const engine::Rect& content = bounds.content;
    // The reverse of Share: for a view of 100 at 0 and content of 300, position 1 puts the
    // content's bottom at -200 and so its top at 100. The position is not clamped, so values
    // outside 0 to 1 leave the content past its end.
    const engine::Vec2 wanted{view.x - position.x * (content.width - view.width),
                              view.y - position.y * (content.height - view.height)};
    const engine::Vec2 move{wanted.x - content.x, wanted.y - content.y};
    MoveTo(Position() + move * UnitsPerCanvas());
    _velocity = {};
    // The jump must not count as movement when a drag measures its speed.
    _lastPosition = Position();
    Report();
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    // The other axis is handed its present share, so that only this one is asked to move.
    SetNormalizedPosition({NormalizedPosition().x, position});
}

void ScrollView::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedPosition({position, NormalizedPosition().y});
}

void ScrollView::Report() {
    const engine::Vec2 position = NormalizedPosition();
    // The bar is updated before the check for an unchanged position, since the content can grow
    // while its share stays the same. A view of 100 on content of 400 gives a handle of 0.25.
    if (auto* scrollbar = dynamic_cast<Scrollbar*>(_scrollbar.Get())) {
        const Bounds bounds = Measure();
        scrollbar->SetSize(bounds.content.height > 0 ? bounds.view.height / bounds.content.height : 1);
        scrollbar->SetValueWithoutNotify(position.y);
    }
    if (position == _reported) return;
    // Stored before the listeners run, so one that sets the same position again does not start
    // another round.
    _reported = position;
    ValueChanged(position);
}

}  // namespace velmora::ui
