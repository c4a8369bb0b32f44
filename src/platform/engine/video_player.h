// A video player on a scene object: it plays a clip into its target texture as game time passes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/texture.h"
#include "platform/system/event.h"

namespace velmora::media {
class VideoPlayer;
}

namespace velmora::engine {

class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // An MP4 clip; `name` is for messages.
    void SetClip(std::string name, std::string bytes);
    void SetLooping(bool looping);
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    void Prepare();
    void Play();
    void Stop();
    bool IsPrepared() const;
    bool IsPlaying() const;
    int Width() const;
    int Height() const;

    // Where the pictures go: a texture of the video's size.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _target = std::move(texture); }

    Event<void(VideoPlayer& source)> Prepared;
    Event<void(VideoPlayer& source, std::string_view message)> ErrorReceived;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::unique_ptr<media::VideoPlayer> _player;
    std::shared_ptr<RenderTexture> _target;
    bool _playOnAwake = false;
    std::vector<Subscription> _notices;
};

}  // namespace velmora::engine
