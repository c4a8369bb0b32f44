// The start scene's background: a still picture over the screen's full height, replaced by a looping video once the
// video is ready.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/texture.h"

namespace velmora {

namespace engine {
class VideoPlayer;
}
namespace ui {
class RawImage;
}

class StartSceneBackground : public engine::Component {
public:
    // The picture and the video are the app's own assets; `videoClip` holds the video's bytes.
    StartSceneBackground(ui::RawImage& rawImage, std::shared_ptr<engine::Texture> image, std::string videoClip);

    void ConfigureAspectFitter(float aspectRatio);
    void OnVideoPrepared(engine::VideoPlayer& source);
    void OnVideoError(engine::VideoPlayer& source, std::string_view message);

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    ui::RawImage* _rawImage;
    std::shared_ptr<engine::Texture> _image;
    std::string _videoClip;
    engine::VideoPlayer* _videoPlayer = nullptr;
};

}  // namespace velmora
