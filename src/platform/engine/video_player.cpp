/*
 * Passes clip control on to a media player and, on each frame, moves that player on by game time
 * and copies a new picture into the target texture. The player's prepared and error events are
 * raised again as the component's own, with the component as their source.
 */
#include "platform/engine/video_player.h"

#include "platform/engine/stage.h"
#include "platform/engine/time.h"
#include "platform/media/video_player.h"

namespace velmora::engine {

VideoPlayer::VideoPlayer() : _player(std::make_unique<media::VideoPlayer>()) {
    _notices.push_back(_player->OnPrepared().Subscribe([this](int, int) { Prepared(*this); }));
    _notices.push_back(
        _player->OnError().Subscribe([this](std::string_view message) { ErrorReceived(*this, message); }));
}

VideoPlayer::~VideoPlayer() {
    // The subscriptions are dropped while the player whose events they came from still exists.
    _notices.clear();
    _player.reset();
}

void VideoPlayer::SetClip(std::string name, std::string bytes) {
    _player->SetSource(std::move(name), std::move(bytes));
}
void VideoPlayer::SetLooping(bool looping) {
    _player->SetLooping(looping);
}
void VideoPlayer::Prepare() {
    _player->Prepare();
}
void VideoPlayer::Play() {
    _player->Play();
}
void VideoPlayer::Stop() {
    _player->Stop();
}
bool VideoPlayer::IsPrepared() const {
    return _player->IsPrepared();
}
bool VideoPlayer::IsPlaying() const {
    return _player->IsPlaying();
}
int VideoPlayer::Width() const {
    return _player->Width();
}
int VideoPlayer::Height() const {
    return _player->Height();
}

void VideoPlayer::OnFirstFrame() {
    if (_playOnAwake) Play();
}

void VideoPlayer::OnFrame() {
    if (!_player->IsPlaying()) return;
    _player->Advance(time::DeltaTime());
    const media::VideoFrame* frame = _player->TakeNewFrame();
    // A picture of another size is skipped and the texture keeps what it had: 720x1280 never
    // reaches a 1080x1920 target.
    if (!frame || !_target || frame->width != _target->Width() || frame->height != _target->Height()) return;
    _target->Update(frame->pixels, frame->stride);
    Stage::Get().MarkChanged();
}

}  // namespace velmora::engine
