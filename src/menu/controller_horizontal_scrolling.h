// The carousel of full story cards: the player drags from story to story and it settles on one card.
#pragma once

#include <vector>

#include "menu/history_object.h"
#include "platform/engine/graphic.h"
#include "platform/engine/pointer.h"

namespace velmora {

class Controller_HorizontalScrolling : public engine::Graphic, public engine::PointerHandler {
public:
    Controller_HorizontalScrolling(CardTemplate historyTemplate, float templateWidth)
        : _historyTemplate(std::move(historyTemplate)), _templateWidth(templateWidth) {}

    float moveSpeed = 10;
    float swipeVelocityThreshold = 500;
    float swipeDistanceThreshold = 100;
    float spacing = 100;

    void ChangeID(int delta);
    int SelectedID() const { return _selectedID; }
    const std::vector<float>& TargetPositions() const { return _targetPositions; }

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    CardTemplate _historyTemplate;
    float _templateWidth;
    std::vector<engine::Object*> _carouselItems;
    std::vector<float> _targetPositions;
    engine::RectTransform* _contentRect = nullptr;
    int _selectedID = 0;
    bool _isDragging = false;
    float _dragStartTime = 0;
    float _dragStartPosX = 0;
};

// The step a release makes, from its velocity and its distance to the selected card's position: -1, 0 or 1 cards.
int CarouselStep(float velocity, float distance, float velocityThreshold, float distanceThreshold);

}  // namespace velmora
