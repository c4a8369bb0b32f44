/*
 * Shows a still texture first, then puts a looping video on the same RawImage. OnFirstFrame lays
 * out the picture and starts the preparation; the Prepared event leads to OnVideoPrepared, which
 * routes the video into a render texture and plays it. After a video error the handler only logs,
 * so a picture already shown stays.
 */
#include "core/start_scene_background.h"

#include "platform/engine/video_player.h"
#include "platform/system/log.h"
#include "platform/ui/aspect_fitter.h"
#include "platform/ui/raw_image.h"

namespace velmora {

StartSceneBackground::StartSceneBackground(ui::RawImage& rawImage, std::shared_ptr<engine::Texture> image,
                                           std::string videoClip)
    : _rawImage(&rawImage), _image(std::move(image)), _videoClip(std::move(videoClip)) {}

void StartSceneBackground::OnFirstFrame() {
    _rawImage->SetTexture(_image);
    // Without a picture the fitter is first set up when the video is prepared.
    if (_image) ConfigureAspectFitter(static_cast<float>(_image->Width()) / static_cast<float>(_image->Height()));
    engine::RectTransform& rect = _rawImage->Transform();
    // Anchored over the parent's full height at its centre; the fitter derives the width, so a
    // 16:9 picture 900 high becomes 1600 wide.
    rect.SetAnchors({0.5f, 0}, {0.5f, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});

    _videoPlayer = &Owner().Add<engine::VideoPlayer>();
    _videoPlayer->SetPlayOnAwake(false);
    _videoPlayer->SetClip("StartScene/Background", _videoClip);
    _videoPlayer->SetLooping(true);
    // Both handlers are attached before Prepare, so neither event can be missed.
    Subscribe(_videoPlayer->Prepared, &StartSceneBackground::OnVideoPrepared);
    Subscribe(_videoPlayer->ErrorReceived, &StartSceneBackground::OnVideoError);
    _videoPlayer->Prepare();
}

void StartSceneBackground::ConfigureAspectFitter(float aspectRatio) {
    auto& fitter = _rawImage->Owner().GetOrAdd<ui::AspectFitter>();
    fitter.SetMode(ui::AspectFitter::Mode::kHeightControlsWidth);
    fitter.SetRatio(aspectRatio);
}

void StartSceneBackground::OnVideoPrepared(engine::VideoPlayer& source) {
    source.SetTargetTexture(engine::RenderTexture::Create(source.Width(), source.Height()));
    _rawImage->SetTexture(source.TargetTexture());
    // The ratio is set again because the video's may differ from the picture's.
    ConfigureAspectFitter(static_cast<float>(source.Width()) / static_cast<float>(source.Height()));
    source.Play();
}

void StartSceneBackground::OnVideoError(engine::VideoPlayer& /*source*/, std::string_view message) {
    log::Error("Video error: {}", message);
}

void StartSceneBackground::OnDestroyed() {
    // Null if the first frame never came; there is then no player to stop.
    if (!_videoPlayer) return;
    _videoPlayer->Stop();
    UnsubscribeAll();
    _videoPlayer->SetTargetTexture(nullptr);
    _videoPlayer = nullptr;
}

}  // namespace velmora
