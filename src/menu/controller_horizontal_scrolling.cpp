/*
 * Builds one card per story along a row and slides the whole row, which is this component's own
 * transform, so that the selected card comes to rest. A drag moves the row directly, and its
 * release may change _selectedID by one step. OnFrame then glides towards
 * _targetPositions[_selectedID], and holds off while _isDragging is set so that it doesn't pull
 * against the finger.
 */
#include "menu/controller_horizontal_scrolling.h"

#include <algorithm>
#include <cmath>

#include "core/data_main.h"
#include "platform/engine/time.h"

namespace velmora {
namespace {

constexpr float kSnapDistance = 0.5f;
constexpr float kShortestDrag = 0.001f;

}  // namespace

// Velocity is judged first, so a quick flick wins over the distance, even one in the other
// direction. With thresholds 500 and 100, velocity 800 gives -1, while velocity 300 with distance
// -150 gives 1.
int CarouselStep(float velocity, float distance, float velocityThreshold, float distanceThreshold) {
    float decisive = 0;
    if (std::abs(velocity) > velocityThreshold)
        decisive = velocity;
    else if (std::abs(distance) > distanceThreshold)
        decisive = distance;
    // A positive movement (towards the right) brings the previous card.
    return decisive > 0 ? -1 : decisive < 0 ? 1 : 0;
}

void Controller_HorizontalScrolling::OnFirstFrame() {
    _contentRect = &Transform();
    const int n = Data_Main::HistoriesCount;
    for (int id = 1; id <= n; ++id) {
        engine::Object& card = _historyTemplate(Owner());
        const float x = static_cast<float>(id - 1) * (_templateWidth + spacing);
        card.Transform().SetAnchoredPosition({x, card.Transform().AnchoredPosition().y});
        if (auto* history = card.Get<HistoryObject>()) history->Initialization(id, false);
        _carouselItems.push_back(&card);
        // The row moves left to show a card further right, hence the minus sign. With cards 800
        // wide and spacing 100, three cards stand at 0, 900 and 1800, their targets are 0, -900
        // and -1800, and the row is 2600 wide.
        _targetPositions.push_back(-x);
    }
    _contentRect->SetWidth(static_cast<float>(n) * _templateWidth + static_cast<float>(std::max(n - 1, 0)) * spacing);
}

void Controller_HorizontalScrolling::OnFrame() {
    if (_isDragging || _targetPositions.empty() || !_contentRect) return;
    const engine::Vec2 position = _contentRect->AnchoredPosition();
    const float target = _targetPositions[static_cast<std::size_t>(_selectedID)];
    float x = target;
    // Each frame covers a share of the remaining way, 0.16 of it at 0.016 seconds and speed 10.
    // The clamp keeps a long frame from overshooting.
    if (std::abs(position.x - target) >= kSnapDistance)
        x = position.x + (target - position.x) * std::clamp(engine::time::DeltaTime() * moveSpeed, 0.0f, 1.0f);
    _contentRect->SetAnchoredPosition({x, position.y});
}

void Controller_HorizontalScrolling::OnBeginDrag(const engine::PointerEvent& /*event*/) {
    _isDragging = true;
    _dragStartTime = static_cast<float>(engine::time::Now());
    _dragStartPosX = _contentRect ? _contentRect->AnchoredPosition().x : 0;
}

void Controller_HorizontalScrolling::OnDrag(const engine::PointerEvent& event) {
    if (!_contentRect) return;
    const engine::Vec2 position = _contentRect->AnchoredPosition();
    _contentRect->SetAnchoredPosition({position.x + event.delta.x, position.y});
}

void Controller_HorizontalScrolling::OnEndDrag(const engine::PointerEvent& /*event*/) {
    _isDragging = false;
    if (!_contentRect || _targetPositions.empty()) return;
    const float position = _contentRect->AnchoredPosition().x;
    const float dt = static_cast<float>(engine::time::Now()) - _dragStartTime;
    // This is the average over the whole drag, and the time check avoids dividing by zero.
    const float velocity = dt > kShortestDrag ? (position - _dragStartPosX) / dt : 0;
    const float distance = position - _targetPositions[static_cast<std::size_t>(_selectedID)];
    if (const int step = CarouselStep(velocity, distance, swipeVelocityThreshold, swipeDistanceThreshold))
        ChangeID(step);
}

// The clamp keeps _selectedID a valid index for _targetPositions, so a step past either end stays
// on that end's card.
void Controller_HorizontalScrolling::ChangeID(int delta) {
    const int last = std::max(static_cast<int>(_carouselItems.size()) - 1, 0);
    _selectedID = std::clamp(_selectedID + delta, 0, last);
}

}  // namespace velmora
