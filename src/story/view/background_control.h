// The background picture of the play scene: a world sprite under the main camera. It serves the interpreter's
// background request: the picture (a variant picked by the player's look) is scaled to cover the view, stands at an
// edge, the centre or a pixel column, or pans along several such points, and a scene picture opens out from a
// zoomed-in view. A change of picture runs behind the transition screen; the effects set up the next transition, a
// shake or a tint. The end-of-episode picture hands over to the end screen instead of answering.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/tween.h"
#include "platform/media/bundle.h"
#include "story/view/background_effects.h"
#include "story/view/background_placement.h"

namespace velmora {

namespace ui {
class SpriteRenderer;
struct Sprite;
}  // namespace ui

class BackgroundControl : public engine::Component {
public:
    void SetBackground(std::string_view name, std::string_view position, std::string_view effects);
    // Loads the requested picture, behind the transition screen unless the step skips it.
    void LoadNewBackground();
    // Places, pans or zooms the picture that was loaded, then answers the request.
    void SetBackgroundPosition();
    void SetScene() { _isScene = true; }

    static constexpr float kCameraSize = 5;
    static constexpr float kSceneCameraSize = 4.5f;
    static constexpr float kSceneZoomSeconds = 5;

protected:
    void OnCreate() override;

private:
    void ApplyEffects();
    void MoveToPosition();
    void Finish();
    void SetX(float x);
    float X() const;
    void SetCameraSize(float size);
    media::BundleFile PrefetchPicture() const;
    engine::Routine ILoadWhenDecoded();
    std::shared_ptr<const ui::Sprite> FindPicture(const std::string& parameterPath) const;

    ui::SpriteRenderer* _backSprite = nullptr;
    engine::Ref<engine::Routine> _loading;
    float _screenResolutionFactor = 1;
    float _cameraWidthUnits = 0;
    BackgroundFit _fit;
    std::vector<float> _positionPoints;
    std::size_t _nextPointToMove = 0;

    std::string _requestedName;  // as written, for the script's error lines
    std::string _currentBackName;
    std::string _currentBackNumber;  // the base name of the picture on screen
    std::string _parameters;
    std::string _position;
    BackgroundEffects _effects;

    bool _isChangeBack = false;
    bool _isBlackScreenActive = true;  // the scene opens covered: the first picture loads without fading in
    bool _isScene = false;
    bool _isTransitionActive = false;
    bool _isVibrationActive = false;
    bool _isBlackoutScreenActive = false;
    engine::Tween _shake;
};

}  // namespace velmora
