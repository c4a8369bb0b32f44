// A tappable control. A tap is a press and a release on it with no drag between; it then raises `Clicked`. While
// pressed, and while it cannot be operated, its target image shows that by a tint or it shrinks a little.
#pragma once

#include "platform/engine/life.h"
#include "platform/system/event.h"
#include "platform/ui/control.h"

namespace velmora::ui {

class Image;

class Button : public Control {
public:
    enum class Feedback { kNone, kTint, kScale };
    struct Tints {
        engine::Color normal = engine::kWhite;
        engine::Color pressed{0.78f, 0.78f, 0.78f, 1};
        engine::Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    Event<void()> Clicked;

    void SetFeedback(Feedback feedback);
    void SetTints(const Tints& tints);
    void SetPressedScale(float scale);
    // The image that shows the state; the one on the button's own object unless set.
    void SetTargetImage(Image& image);
    bool IsPressed() const { return _pressed; }

    void Enter(engine::DrawState& state) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnClick(const engine::PointerEvent& event) override;

protected:
    void OnHide() override;

private:
    void Release();
    void ShowState();
    Image* TargetImage() const;

    Feedback _feedback = Feedback::kTint;
    Tints _tints;
    float _pressedScale = 0.95f;
    engine::Vec2 _scaleBeforePress{1, 1};
    engine::Ref<Image> _target;
    bool _targetChosen = false;
    bool _pressed = false;
};

}  // namespace velmora::ui
