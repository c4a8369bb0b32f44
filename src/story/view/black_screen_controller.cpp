#include "story/view/black_screen_controller.h"

#include "core/events_manager.h"
#include "platform/ui/image.h"
#include "story/view/screen_colour.h"

namespace velmora {
namespace {

constexpr float kFirstClearStage = 0.8f;

}  // namespace

void BlackScreenController::OnCreate() {
    Subscribe(Events_Manager::SetBlackScreen, &BlackScreenController::SetBlackScreen);
    Subscribe(Events_Manager::ClearBlackScreen, &BlackScreenController::ClearBlackScreen);
    Subscribe(Events_Manager::SetBlackScreenParameters, &BlackScreenController::SetParameters);
    _image = Get<ui::Image>();
}

void BlackScreenController::SetParameters(std::string_view colorHex, float speed) {
    _animationSpeed = speed;
    // A fade under way keeps its alpha: a tween takes its start value on its first frame, and the screen must not
    // blink open while it covers a change.
    const float alpha = _fade.IsActive() ? Alpha() : 0;
    if (_image) _image->SetTint(ScreenColour(colorHex).WithAlpha(alpha));
}

void BlackScreenController::SetBlackScreen(bool isEnd) {
    _fade.Kill();
    _fade = engine::tween::Float([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 1, _animationSpeed);
    _fade.SetEase(engine::Ease::OutSine).OnComplete([this, isEnd] {
        if (!isEnd) {
            Events_Manager::OnLoadBackground();
            return;
        }
        Events_Manager::OnEndWindowVisible();
        ClearBlackScreen(true);
    });
    Own(_fade);
}

void BlackScreenController::ClearBlackScreen(bool isEnd) {
    _fade.Kill();
    const float stage = _animationSpeed * 0.5f;
    engine::Sequence clear;
    engine::Tween toFirstStage =
        engine::tween::Float([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, kFirstClearStage, stage);
    engine::Tween toClear =
        engine::tween::Float([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 0, stage);
    clear.Append(toFirstStage.SetEase(engine::Ease::InSine)).Append(toClear.SetEase(engine::Ease::InSine));
    _fade = clear.AsTween();
    _fade.OnComplete([this, isEnd] {
        // Reset before the background is placed, so that nothing it sets off meets the old colour and duration.
        SetParameters("000000", kDefaultSeconds);
        if (!isEnd) Events_Manager::OnSetBackgroundPosition();
    });
    Own(_fade);
}

float BlackScreenController::Alpha() const {
    return _image ? _image->Alpha() : 0;
}

void BlackScreenController::SetAlpha(float alpha) {
    if (_image) _image->SetAlpha(alpha);
}

}  // namespace velmora
