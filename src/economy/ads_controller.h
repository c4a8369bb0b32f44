// The main menu's rewarded-video button: operable while videos are left in the ration, with a badge while both are,
// and, while no video is loaded, pulsing and doing nothing when tapped.
#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/ease.h"
#include "platform/engine/tween.h"
#include "platform/system/event.h"

namespace velmora {

namespace ui {
class Button;
class CanvasGroup;
}  // namespace ui

class ADS_Controller : public engine::Component {
public:
    ADS_Controller(ui::Button& adsButton, engine::Object& ads2Image) : _adsButton(&adsButton), _ads2Image(&ads2Image) {}

    void AdsCountUpdate();
    void AdsLoadStatus();

    bool HasClickAction() const { return _hasClickAction; }
    bool IsPulsing() const { return _currentPulseTween && _currentPulseTween->IsActive(); }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPause(bool paused) override;
    void OnDestroyed() override;

private:
    void StartPulse();
    void StopPulse();
    void StopAndFadeIn();
    void ApplyStates();

    ui::Button* _adsButton;
    engine::Object* _ads2Image;
    ui::CanvasGroup* _canvasGroup = nullptr;
    std::optional<engine::Tween> _currentPulseTween;
    Subscription _clickAction;
    bool _hasClickAction = false;
    float _pulseDuration = 0.5f;
    float _minAlpha = 0.5f;
    float _maxAlpha = 0.7f;
    engine::Ease _pulseEase = engine::Ease::InOutSine;
};

}  // namespace velmora
