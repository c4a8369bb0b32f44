/*
 * Carries one background request from the script's text to a placed picture. SetBackground stores
 * the parsed request in members that the later steps read, so it must come first. A change then
 * loads in one of three ways: after a worker's decode while the scene is still covered, at once,
 * or when the transition screen reports full cover through the LoadBackground event. Once loaded,
 * the picture is placed, either directly or when the cover has faded out, and
 * SetBackgroundPosition zooms or pans it. The answer, OnOperationComplete, is raised from that
 * last step, so the story waits for a pan or a zoom.
 */
#include "story/view/background_control.h"

#include "core/events_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/renderer.h"
#include "platform/media/bundle.h"
#include "platform/system/log.h"
#include "platform/text/strings.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_renderer.h"
#include "story/engine/data_seria.h"
#include "story/view/background_name.h"
#include "story/view/story_sprites.h"

namespace velmora {
namespace {

constexpr std::string_view kEndScreen = "EndScreen";
// The window is letterboxed to the canvas, so the screen always has the canvas's shape.
constexpr float kScreenFactor = 1920.0f / 1080.0f;
constexpr float kShakeSeconds = 2;
constexpr engine::Vec2 kShakeStrength{0.1f, 0};
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

// Null before the story data exists or while it has no characters. The pointer goes into the
// Characters vector, so callers use it at once and do not keep it.
const episode::Character* Player() {
    if (!Data_Seria::Instance || Data_Seria::Instance->Characters.empty()) return nullptr;
    return &Data_Seria::Instance->Characters.front();
}

}  // namespace

void BackgroundControl::OnCreate() {
    Subscribe(Events_Manager::SetBackground, &BackgroundControl::SetBackground);
    Subscribe(Events_Manager::SetBackgroundPosition, &BackgroundControl::SetBackgroundPosition);
    Subscribe(Events_Manager::LoadBackground, &BackgroundControl::LoadNewBackground);
    Subscribe(Events_Manager::SetScene, &BackgroundControl::SetScene);
    _backSprite = Get<ui::SpriteRenderer>();
    _screenResolutionFactor = kScreenFactor;
    // The size is half the view's height and the factor is height ÷ width: 5 * 2 / 1.778 gives a
    // view 5.625 units wide.
    _cameraWidthUnits = kCameraSize * 2 / _screenResolutionFactor;
    SetCameraSize(kCameraSize);
}

void BackgroundControl::SetBackground(std::string_view name, std::string_view position, std::string_view effects) {
    // A shake of the last line must not pull the picture back once it has moved on.
    if (_shake.IsActive()) _shake.Kill(true);
    _requestedName = std::string(name);
    _position = position.empty() ? "C" : std::string(position);
    BackgroundName split = SplitBackgroundName(name);
    _currentBackName = std::move(split.base);
    _parameters = std::move(split.parameters);
    // Compares base names alone, before LoadNewBackground overwrites the one on screen;
    // SetBackgroundPosition still needs the result after that.
    _isChangeBack = _currentBackNumber != _currentBackName;
    _effects = ParseBackgroundEffects(effects);
    for (const std::string& error : _effects.errors) log::Error("Background \"{}\": {}", name, error);

    if (_isChangeBack || _isTransitionActive) {
        if (_isBlackScreenActive) {
            // Nothing shows behind the cover until the picture is there, so it is decoded on a worker meanwhile.
            if (_loading) StopRoutine(_loading);
            // A request that comes while the last one still decodes replaces it, so
            // LoadNewBackground runs once, for the newest names.
            _loading = Start(ILoadWhenDecoded());
        } else if (_effects.noTransition) {
            LoadNewBackground();
        } else {
            PrefetchPicture();
            Events_Manager::OnSetBlackScreen(false);
        }
        // Cleared before ApplyEffects, which may set it again: a transition item thus makes the
        // next request reload, even with the same base name.
        _isTransitionActive = false;
        ApplyEffects();
    } else {
        // Effects go first because a move of length 0 reaches Finish within this call, and Finish
        // reads the shake flag.
        ApplyEffects();
        SetBackgroundPosition();
    }
}

// A tint lasts until the next request, which clears it before setting its own.
void BackgroundControl::ApplyEffects() {
    _isVibrationActive = false;
    if (_isBlackoutScreenActive) Events_Manager::OnSetBlackout("000000", 0);
    for (const BackgroundEffect& effect : _effects.items) {
        switch (effect.kind) {
            case BackgroundEffect::Kind::kTransition:
                _isTransitionActive = true;
                Events_Manager::OnSetBlackScreenParameters(effect.color, effect.seconds);
                break;
            case BackgroundEffect::Kind::kVibration:
                _isVibrationActive = true;
                break;
            case BackgroundEffect::Kind::kBlackout:
                _isBlackoutScreenActive = true;
                Events_Manager::OnSetBlackout(effect.color, effect.percent);
                break;
        }
    }
}

void BackgroundControl::LoadNewBackground() {
    // _isScene is left set here, since SetBackgroundPosition needs it to start the zoom from 4.5
    // out to 5.
    SetCameraSize(_isScene ? kSceneCameraSize : kCameraSize);
    const ParameterPath path = BackgroundParameterPath(_parameters, Player());
    for (const std::string& error : path.errors) log::Error("Background \"{}\": {}", _requestedName, error);

    // A missing picture leaves the view empty; the step still ends.
    const std::shared_ptr<const ui::Sprite> picture = FindPicture(path.path);
    const ui::Sprite sprite = picture ? *picture : ui::Sprite{};
    _fit = FitBackground(sprite.width, sprite.height, _screenResolutionFactor);
    if (_backSprite) _backSprite->SetSprite(sprite);
    Transform().SetScale({_fit.scale, _fit.scale});
    // The first point is set before the cover lifts, so "l_r" opens at the left edge. For a scene
    // this is the whole placement, as SetBackgroundPosition returns before it builds a route.
    SetX(BackgroundX(text::Piece(_position, '_', 0), _fit, _cameraWidthUnits).value_or(0));
    _currentBackNumber = _currentBackName;

    if (_currentBackName == kEndScreen) {
        Events_Manager::OnEndWindowVisible();
        // With true, the cover's fade-out ends without asking for placement, so this request
        // raises no OnOperationComplete.
        Events_Manager::OnClearBlackScreen(true);
    } else if (_effects.noTransition && !_isBlackScreenActive) {
        // No cover means no fade-out to trigger the placement, so it is called here.
        SetBackgroundPosition();
    } else {
        // The scene's first picture always clears the screen that covers the scene as it opens.
        Events_Manager::OnClearBlackScreen(false);
    }
}

// The fade to black takes many frames; the new picture is decoded on a worker meanwhile, shrunk to the size that it
// is shown at on this window, and is ready when the screen is black.
media::BundleFile BackgroundControl::PrefetchPicture() const {
    if (_currentBackName == kEndScreen) return {};
    const ParameterPath path = BackgroundParameterPath(_parameters, Player());
    // The name must match the one FindPicture builds, or the decoded picture is not the one that
    // is shown: "Room_Types" with body type 2 gives "/Backgrounds/Room/Types_2.jpg".
    media::BundleFile file =
        Events_Manager::OnSearchFileInBundle("/Backgrounds/" + _currentBackName + path.path + ".jpg");
    if (!file) return {};
    const media::PictureInfo& picture = file.asset->picture;
    const BackgroundFit fit = FitBackground(picture.width, picture.height, _screenResolutionFactor);
    PrefetchBundleSprite(file, BackgroundShrink(fit, kCameraSize, engine::renderer::PixelScale()));
    return file;
}

engine::Routine BackgroundControl::ILoadWhenDecoded() {
    const media::BundleFile picture = PrefetchPicture();
    co_await engine::Until([&picture] { return !IsPrefetching(picture); });
    // Cleared first, so that a request set off by the load does not stop the routine it runs in.
    _loading = {};
    LoadNewBackground();
}

std::shared_ptr<const ui::Sprite> BackgroundControl::FindPicture(const std::string& parameterPath) const {
    if (_currentBackName == kEndScreen)
        return MainBundleSpriteAt("Assets/Resources/" + CurrentStoryId() + "/Main/EndScreen/EndScreen.jpg");
    const std::string name = "/Backgrounds/" + _currentBackName + parameterPath + ".jpg";
    auto picture = Events_Manager::OnSearchSpriteInBundle(name);
    if (!picture) log::Error("Background \"{}\": no picture {}", _requestedName, name);
    return picture;
}

void BackgroundControl::SetBackgroundPosition() {
    // Nothing sets this again, so the covered branch of SetBackground serves the scene's opening
    // only.
    _isBlackScreenActive = false;
    if (_isScene) {
        _isScene = false;
        if (!engine::Camera::Main()) {
            Events_Manager::OnOperationComplete();
            return;
        }
        engine::Tween zoom = engine::tween::Float(
            [] { return engine::Camera::Main() ? engine::Camera::Main()->OrthographicSize() : kCameraSize; },
            [this](float size) { SetCameraSize(size); }, kCameraSize, kSceneZoomSeconds);
        zoom.SetEase(engine::Ease::InOutCubic).OnComplete([] { Events_Manager::OnOperationComplete(); });
        Own(zoom);
        return;
    }
    BackgroundMove move = MovePoints(_position, _isChangeBack, X(), _fit, _cameraWidthUnits);
    for (const std::string& part : move.bad)
        log::Error("Background \"{}\": no position \"{}\"; it stands at the centre", _requestedName, part);
    _positionPoints = std::move(move.points);
    if (_isChangeBack) SetX(_positionPoints.front());
    if (_isChangeBack && _positionPoints.size() == 1) {
        Events_Manager::OnOperationComplete();
        return;
    }
    // Point 0 is where the picture stands already; MoveToPosition steps on before it reads, so
    // point 1 is the first target.
    _nextPointToMove = 0;
    MoveToPosition();
}

// Runs one pan and is called again as it ends, with _nextPointToMove keeping the place. Points {0,
// 1.5, 1.5, -1.5} pan for 0.75 s, skip the equal point, pan for 1.5 s and then reach Finish.
void BackgroundControl::MoveToPosition() {
    for (++_nextPointToMove; _nextPointToMove < _positionPoints.size(); ++_nextPointToMove) {
        const float to = _positionPoints[_nextPointToMove];
        const float seconds = PanSeconds(_positionPoints[_nextPointToMove - 1], to);
        // A move of length 0 ends at once rather than a frame later.
        if (seconds <= 0) {
            SetX(to);
            continue;
        }
        engine::Tween pan = engine::tween::Float([this] { return X(); }, [this](float x) { SetX(x); }, to, seconds);
        pan.SetEase(engine::Ease::Linear).OnComplete([this] { MoveToPosition(); });
        Own(pan);
        return;
    }
    Finish();
}

// The shake runs after the answer, so that it does not hold up the story.
void BackgroundControl::Finish() {
    Events_Manager::OnOperationComplete();
    if (!_isVibrationActive) return;
    // Kept in a member so that the next SetBackground can end it.
    _shake = engine::tween::Shake([this] { return Transform().AnchoredPosition(); },
                                  [this](engine::Vec2 at) { Transform().SetAnchoredPosition(at); }, kShakeSeconds,
                                  kShakeStrength, kShakeVibrato, kShakeRandomness, true);
    Own(_shake);
}

float BackgroundControl::X() const {
    return Transform().AnchoredPosition().x;
}

void BackgroundControl::SetX(float x) {
    Transform().SetAnchoredPosition({x, Transform().AnchoredPosition().y});
}

void BackgroundControl::SetCameraSize(float size) {
    if (engine::Camera* camera = engine::Camera::Main()) camera->SetOrthographicSize(size);
}

}  // namespace velmora
