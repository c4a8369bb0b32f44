/*
 * Plays one clip held in memory as a rewarded video. RewardedVideos keeps the state; a lasting
 * stage object, made when first needed, carries the LayerClock that counts a pending load down.
 * Show uses up the loaded video and adds an Overlay below that object, which plays the clip in its
 * own frame step and reports start, end, failure and closing back. Those reports update the state
 * first and then send the notices, so a subscriber sees the new state.
 */
#include "platform/ui/ads.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/engine/component.h"
#include "platform/engine/stage.h"
#include "platform/engine/texture.h"
#include "platform/engine/time.h"
#include "platform/media/video_player.h"
#include "platform/system/log.h"
#include "platform/ui/aspect_fitter.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"

namespace velmora::ads {
namespace {

// Above every scene's canvas, the fades and windows of the story included.
constexpr int kLayerSortOrder = 10000;
constexpr engine::Vec2 kCloseSize{260, 110};
constexpr engine::Vec2 kCloseInset{-36, -48};
constexpr float kCloseTextSize = 44;
// Width to height of the picture on screen. It is not taken from the clip, whose own size decides
// only the texture: a height of 1920 gives a width of 1080.
constexpr float kPortrait = 9.0f / 16.0f;
// The longest one frame may be held up waiting for the decoder.
constexpr auto kCatchUpLimit = std::chrono::milliseconds(100);
// More than a picture's time behind the playback.
constexpr double kLagSeconds = 0.1;

// Drives the layer from the frame loop, so that a load takes game time, which the driver's clock replaces too.
class LayerClock : public engine::Component {
protected:
    void OnFrame() override { RewardedVideos::Default().Advance(engine::time::DeltaTime()); }
};

}  // namespace

// The video on screen: a black ground that keeps taps from the game, the clip at the screen's height, and the close
// button. It ends its own object when closed or when the clip cannot play.
class Overlay : public engine::Component {
public:
    Overlay(std::string name, std::string clip) { _video.SetSource(std::move(name), std::move(clip)); }

protected:
    void OnCreate() override {
        engine::Object& self = Owner();
        self.Transform().Stretch();
        self.Add<ui::Image>().SetTint({0, 0, 0, 1});

        engine::Object& video = self.AddChild("RewardedVideo");
        // Anchored to the middle across and to both edges upwards, so the height follows the
        // parent; the width is zero until the fitter derives it from that height.
        video.Transform().SetAnchors({0.5f, 0}, {0.5f, 1});
        video.Transform().SetSizeDelta({0, 0});
        _picture = &video.Add<ui::RawImage>();
        // Hidden until Play gives it a texture; before that only the black ground shows.
        _picture->SetAlpha(0);
        auto& fitter = video.Add<ui::AspectFitter>();
        fitter.SetMode(ui::AspectFitter::Mode::kHeightControlsWidth);
        fitter.SetRatio(kPortrait);

        _video.SetLooping(false);
        // Both handlers are in place before Prepare is called, so neither answer can be missed.
        Subscribe(_video.OnPrepared(), [this](int width, int height) { Play(width, height); });
        Subscribe(_video.OnError(), [this](std::string_view message) {
            RewardedVideos::Default().OverlayFailed(message);
            Owner().Destroy();
        });
        _video.Prepare();

        CloseButton(self);
    }

    void OnFrame() override {
        // Once finished, the overlay stays up with its last picture and waits to be closed.
        if (!_isPlaying || _isFinished || _isClosed) return;
        // The clock moves first, then the decoder gets time to catch up, and only then is a
        // picture taken, so the one drawn belongs to this frame's time.
        _video.Advance(engine::time::DeltaTime());
        CatchUp();
        const media::VideoFrame* frame = _video.TakeNewFrame();
        // Without a new picture the texture is left alone and the stage is not marked as changed.
        if (frame && _texture) {
            _texture->Update(frame->pixels, frame->stride);
            engine::Stage::Get().MarkChanged();
        }
        if (_video.IsPlaying()) return;
        // Set before the notice, so that a subscriber closing the video from Finished gets Closed
        // with true.
        _isFinished = true;
        RewardedVideos::Default().OverlayFinished();
    }

private:
    // A picture that is due but not decoded yet is waited for, briefly, so that a slow decoder slows the video down
    // instead of skipping it, and a clock that runs faster than the wall's still sees the whole video.
    void CatchUp() {
        const auto limit = std::chrono::steady_clock::now() + kCatchUpLimit;
        // Measured on the wall clock, because game time stands still inside this loop.
        while (_video.IsPlaying() && IsBehind() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Zero seconds: the player gets a turn without the playback time moving on.
            _video.Advance(0);
        }
    }
    bool IsBehind() const {
        const media::VideoFrame* frame = _video.Frame();
        // At a playback time of 2.00 a picture of 1.95 is recent enough and one of 1.85 is not. No
        // picture at all counts as behind, so the start of the clip is waited for too.
        return !frame || frame->time < _video.Time() - kLagSeconds;
    }

    void CloseButton(engine::Object& parent) {
        engine::Object& close = parent.AddChild("buttonCloseVideo");
        close.Transform().Place({1, 1}, kCloseInset, kCloseSize, {1, 1});
        close.Add<ui::Image>().SetTint({0.05f, 0.05f, 0.12f, 0.7f});
        Subscribe(close.Add<ui::Button>().Clicked, [this] { Close(); });
        engine::Object& text = close.AddChild("Text");
        text.Transform().Stretch();
        auto& label = text.Add<ui::Label>();
        typesetting::Style style;
        style.size = kCloseTextSize;
        style.color = {1, 1, 1, 1};
        style.horizontal = typesetting::HorizontalAlignment::kCenter;
        style.vertical = typesetting::VerticalAlignment::kMiddle;
        style.wrap = false;
        label.SetTextStyle(style);
        label.SetText("Закрыть");
        // Lets taps on the word through to the button that holds it.
        label.SetHitTarget(false);
    }

    void Play(int width, int height) {
        // Can only happen here, since the clip's size is known once it is prepared.
        _texture = engine::RenderTexture::Create(width, height);
        _picture->SetTexture(_texture);
        _picture->SetAlpha(1);
        _video.Play();
        _isPlaying = true;
        RewardedVideos::Default().OverlayStarted();
    }

    void Close() {
        // Both the button and RewardedVideos::Close lead here; the flag keeps a second call from
        // sending Closed twice.
        if (_isClosed) return;
        _isClosed = true;
        _video.Stop();
        Owner().Destroy();
        RewardedVideos::Default().OverlayClosed(_isFinished);
    }

    media::VideoPlayer _video;
    std::shared_ptr<engine::RenderTexture> _texture;
    ui::RawImage* _picture = nullptr;
    bool _isPlaying = false;
    bool _isFinished = false;
    bool _isClosed = false;

    friend class RewardedVideos;
};

RewardedVideos& RewardedVideos::Default() {
    static RewardedVideos videos;
    return videos;
}

void RewardedVideos::SetClip(std::string name, std::string bytes) {
    _clipName = std::move(name);
    _clip = std::move(bytes);
}

void RewardedVideos::SetCustomFilter(std::string_view name, bool value) {
    _settings.customFilters.insert_or_assign(std::string(name), value);
}

void RewardedVideos::DisableNetwork(std::string_view network) {
    auto& networks = _settings.disabledNetworks;
    // Keeps each network once, in the order first named.
    if (std::find(networks.begin(), networks.end(), network) == networks.end()) networks.emplace_back(network);
}

void RewardedVideos::SetTesting(bool testing) {
    _settings.testMode = testing;
}

void RewardedVideos::MuteVideosWhenCallsMuted(bool mute) {
    _settings.muteVideosWhenCallsMuted = mute;
}

void RewardedVideos::SetLogLevel(LogLevel level) {
    _settings.logLevel = level;
}

void RewardedVideos::SetAutoCache(bool autoCache) {
    _settings.autoCache = autoCache;
}

void RewardedVideos::Initialize(std::string_view appKey) {
    _settings.appKey = appKey;
    _initialized = true;
    // Both flags must be cleared before Cache, which does nothing while either is set. A load
    // under way is dropped and its wait starts over.
    _loaded = false;
    _loading = false;
    if (_settings.autoCache) Cache();
}

void RewardedVideos::EnsureHost() {
    // The reference is weak, so if the object is ever gone a new one is made.
    if (_host) return;
    engine::Object& host = engine::Stage::Get().Create("RewardedVideoLayer");
    host.Transform().Stretch();
    host.SetSortOrder(kLayerSortOrder);
    // A pending load or a running video carries on through a scene change.
    host.KeepAcrossScenes();
    host.Add<LayerClock>();
    _host = host.Weak();
}

void RewardedVideos::Cache() {
    // A request while a video is loaded or on its way is ignored, so repeated calls neither
    // restart the wait nor add notices.
    if (!_initialized || _loaded || _loading) return;
    // Without the host there is no LayerClock, and the load would never come in.
    EnsureHost();
    _loading = true;
    _loadLeft = kLoadSeconds;
}

void RewardedVideos::Advance(float seconds) {
    if (!_loading) return;
    // With frames of 0.2 seconds the 0.5 go to 0.3, 0.1 and -0.1, so the load comes in on the
    // third frame.
    _loadLeft -= seconds;
    if (_loadLeft > 0) return;
    // Cleared before any notice, so a subscriber to FailedToLoad can call Cache again at once.
    _loading = false;
    if (_clip.empty()) {
        // Warns the first time only; the notice is sent for every failed load.
        if (!std::exchange(_isMissingClipLogged, true)) log::Warning("Rewarded videos: no video to load");
        FailedToLoad();
        return;
    }
    // Set before the notice, so that Show already works from inside Loaded.
    _loaded = true;
    Loaded();
}

bool RewardedVideos::CanShow(std::string_view /*placement*/) const {
    // The placement plays no part: one video serves them all.
    return _initialized && _loaded && !IsShowing();
}

bool RewardedVideos::IsShowing() const {
    return static_cast<bool>(_overlay);
}

void RewardedVideos::Show(std::string_view placement) {
    if (!CanShow(placement)) {
        FailedToShow();
        return;
    }
    EnsureHost();
    // Kept for the message should the clip fail to play.
    _placement = placement;
    // The loaded video is used up by this show; the next one is asked for once it closes.
    _loaded = false;
    engine::Object& overlay = _host->AddChild("RewardedVideoOverlay");
    // The overlay gets its own copy of the clip, which stays here for later shows. From this line
    // IsShowing is true, even before the first picture.
    _overlay = overlay.Add<Overlay>(_clipName, _clip).WeakAs<Overlay>();
}

void RewardedVideos::Close() {
    if (Overlay* overlay = _overlay.Get()) overlay->Close();
}

void RewardedVideos::OverlayStarted() {
    Shown();
}

void RewardedVideos::OverlayFinished() {
    Finished();
}

void RewardedVideos::OverlayFailed(std::string_view message) {
    log::Error("Rewarded video {} cannot play: {}", _placement, message);
    // Emptied before the notice, so IsShowing is already false for whoever hears it.
    _overlay = {};
    FailedToShow();
}

void RewardedVideos::OverlayClosed(bool finished) {
    _overlay = {};
    Closed(finished);
    // Comes after the notice; if a subscriber to Closed has already asked for a video, this call
    // changes nothing.
    if (_settings.autoCache) Cache();
}

}  // namespace velmora::ads
