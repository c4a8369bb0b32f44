// The rewarded-video ad layer. No ad network can be reached from here, so the only video it ever has is the game's
// own short clip: it counts as loaded shortly after the layer is initialised and again after each show, and a show
// plays it full screen above every scene, with a close button in the corner. The notices arrive on the main thread,
// between frames, in the order a player meets them: shown, finished when the clip has played to its end, closed when
// the player closes it. A video closed before its end is closed without being finished.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/life.h"
#include "platform/system/event.h"

namespace velmora::engine {
class Object;
}

namespace velmora::ads {

class Overlay;

enum class LogLevel { kNone, kDebug, kVerbose };

// What the game asked for before initialising. Only the caching changes what the layer does; the key, targeting,
// networks, test mode, muting and log level mean nothing without a network and are kept as they were set.
struct Settings {
    std::string appKey;
    std::map<std::string, bool, std::less<>> customFilters;
    std::vector<std::string> disabledNetworks;
    bool testMode = false;
    bool muteVideosWhenCallsMuted = false;
    LogLevel logLevel = LogLevel::kNone;
    bool autoCache = false;
};

class RewardedVideos {
public:
    // Game seconds from a cache request to the loaded notice.
    static constexpr float kLoadSeconds = 0.5f;

    static RewardedVideos& Default();

    // The clip that every show plays, an MP4; `name` is for messages. Without one every load fails.
    void SetClip(std::string name, std::string bytes);

    void SetCustomFilter(std::string_view name, bool value);
    void DisableNetwork(std::string_view network);
    void SetTesting(bool testing);
    void MuteVideosWhenCallsMuted(bool mute);
    void SetLogLevel(LogLevel level);
    void SetAutoCache(bool autoCache);
    // Starts again from nothing loaded; with automatic caching a video is then loaded by itself.
    void Initialize(std::string_view appKey);
    const Settings& Recorded() const { return _settings; }
    bool IsInitialized() const { return _initialized; }

    // Asks for a video; the answer is the loaded or the failed-to-load notice.
    void Cache();
    bool IsLoaded() const { return _loaded; }
    bool CanShow(std::string_view placement) const;
    // Shows the loaded video; the failed-to-show notice when there is none or it cannot play.
    void Show(std::string_view placement);
    bool IsShowing() const;
    // Closes the video on screen, as its close button does.
    void Close();

    Event<void()> Loaded;
    Event<void()> FailedToLoad;
    Event<void()> FailedToShow;
    Event<void()> Shown;
    Event<void()> Finished;
    Event<void(bool finished)> Closed;

    // The frame work of the layer, called by its own object on the stage: the pending load comes in.
    void Advance(float seconds);

private:
    friend class Overlay;

    RewardedVideos() = default;
    void OverlayStarted();
    void OverlayFinished();
    void OverlayFailed(std::string_view message);
    void OverlayClosed(bool finished);
    void EnsureHost();

    Settings _settings;
    std::string _clipName;
    std::string _clip;
    bool _isMissingClipLogged = false;
    bool _initialized = false;
    bool _loaded = false;
    bool _loading = false;
    float _loadLeft = 0;
    std::string _placement;
    engine::Ref<Overlay> _overlay;
    engine::Ref<engine::Object> _host;
};

}  // namespace velmora::ads
