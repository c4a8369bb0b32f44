/*
 * Passes decoded pictures from a worker thread to the main thread through two containers under one
 * mutex: ready holds pictures in time order, spare holds buffers to fill again. The worker decodes
 * until enough pictures wait, then sleeps until the main thread takes one, asks for a rewind or
 * changes looping. The main thread moves a clock on, takes up the pictures that are due and
 * returns the replaced ones as spares. The video's size and any error go the other way as posts,
 * stamped with the number of the video they belong to. A new source ends the old worker before
 * anything else is reset.
 */
#include "platform/media/video_player.h"

#include <fmt/core.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/media/video_decoder.h"
#include "platform/system/main_thread.h"

namespace velmora::media {
namespace {

// Decoded pictures waiting for their time. Few, since a full-screen picture takes megabytes.
constexpr std::size_t kPicturesAhead = 3;
// A picture counts as due this much before its time, so that summed frame times do not miss it by a rounding error.
constexpr double kTimeTolerance = 1e-4;

}  // namespace

// Main thread only. Shared with the notices on their way, which are dropped once the player is gone or has been
// given another video since they were sent.
struct VideoPlayer::Notices {
    Event<void(int, int)> prepared;
    Event<void(std::string_view)> error;
    // Forget raises this number, so a notice stamped 4 is dropped once the player has moved on to
    // 5.
    std::uint64_t video = 0;
    bool isPrepared = false;
    int width = 0;
    int height = 0;
};

// The decoding thread and what it shares with the main thread, under the mutex.
struct VideoPlayer::Worker {
    Worker(VideoSource source, bool looping, std::weak_ptr<Notices> notices, std::uint64_t video);

    void Run(std::stop_token stop, const VideoSource& source);
    void Decode(std::stop_token stop, VideoDecoder& decoder, const std::string& name);
    std::unique_ptr<VideoFrame> TakeSpare();
    void Post(std::function<void(Notices&)> deliver) const;

    const std::weak_ptr<Notices> notices;
    const std::uint64_t video;
    // Held from construction until the first picture is queued or the thread gives up, whichever
    // comes first.
    std::unique_ptr<main_thread::PendingWork> preparing = std::make_unique<main_thread::PendingWork>();

    std::mutex mutex;
    // The _any variant can wait on a stop_token, so ending the thread also wakes it from this
    // wait.
    std::condition_variable_any changed;
    std::deque<std::unique_ptr<VideoFrame>> ready;  // in the order of their times
    std::vector<std::unique_ptr<VideoFrame>> spare;
    bool looping;
    bool rewind = false;
    std::optional<double> end;  // once the decoder has reached it
    std::jthread thread;        // last, so that it starts once the rest is there
};

VideoPlayer::Worker::Worker(VideoSource source, bool looping, std::weak_ptr<Notices> notices, std::uint64_t video)
    : notices(std::move(notices)),
      video(video),
      looping(looping),
      thread([this, source = std::move(source)](std::stop_token stop) { Run(std::move(stop), source); }) {}

void VideoPlayer::Worker::Post(std::function<void(Notices&)> deliver) const {
    // The closure copies what it needs instead of capturing this, since the worker may be gone by
    // the time it runs.
    main_thread::Post([notices = notices, video = video, deliver = std::move(deliver)] {
        const auto live = notices.lock();
        if (live && live->video == video) deliver(*live);
    });
}

void VideoPlayer::Worker::Run(std::stop_token stop, const VideoSource& source) {
    try {
        VideoDecoder decoder(source, stop);
        Decode(stop, decoder, source.name);
    } catch (const std::exception& error) {
        // After a stop request the exception may be no more than the broken-off reading, so it is
        // not reported.
        if (!stop.stop_requested()) Post([message = std::string(error.what())](Notices& n) { n.error(message); });
    }
    preparing.reset();
}

void VideoPlayer::Worker::Decode(std::stop_token stop, VideoDecoder& decoder, const std::string& name) {
    auto first = std::make_unique<VideoFrame>();
    // The first picture is decoded and queued before the prepared notice is sent, so a video
    // without pictures reports an error and never counts as prepared.
    if (!decoder.Next(*first)) throw std::runtime_error(fmt::format("video {} has no pictures", name));
    {
        const std::lock_guard lock(mutex);
        ready.push_back(std::move(first));
    }
    Post([width = decoder.Width(), height = decoder.Height()](Notices& n) {
        // The fields are set before the event is raised, so a handler that asks the player for its
        // size gets the new one.
        n.isPrepared = true;
        n.width = width;
        n.height = height;
        n.prepared(width, height);
    });
    preparing.reset();

    double passStart = 0;  // the playback time of the current pass's first picture
    bool ended = false;
    // The picture decoded above already belongs to the first pass, hence 1.
    int picturesInPass = 1;
    for (;;) {
        bool restart = false;
        std::unique_ptr<VideoFrame> frame;
        {
            std::unique_lock lock(mutex);
            // A rewind goes ahead even when the queue is full or the video has ended. Otherwise
            // there must be room, and either pictures left in this pass or looping to start
            // another.
            const auto canGoOn = [&] { return rewind || (ready.size() < kPicturesAhead && (!ended || looping)); };
            if (!changed.wait(lock, stop, canGoOn)) return;
            restart = std::exchange(rewind, false);
            // A new pass moves the end. If the old value stayed, switching looping off now could
            // let Advance finish the video at the end of the previous pass.
            if (restart || ended) end.reset();
            frame = TakeSpare();
        }
        if (restart || ended) {
            // A pass without a single picture would otherwise be repeated for ever with nothing
            // queued.
            if (!restart && picturesInPass == 0) throw std::runtime_error(fmt::format("video {} cannot loop", name));
            // Length counts only once Next has reached the end, which holds when a loop begins but
            // not for a rewind. With a length of 10 s the passes start at 0, 10 and 20, so a
            // picture 1.5 s into the third is timed 21.5.
            passStart = restart ? 0 : passStart + decoder.Length();
            decoder.Rewind();
            ended = false;
            picturesInPass = 0;
        }
        if (!decoder.Next(*frame)) {
            ended = true;
            const std::lock_guard lock(mutex);
            spare.push_back(std::move(frame));
            end = passStart + decoder.Length();
            continue;
        }
        ++picturesInPass;
        frame->time += passStart;
        const std::lock_guard lock(mutex);
        // Stop may have asked for a rewind while this picture was being decoded without the lock.
        // Queued now, its old time would stand in front of the restarted pictures.
        if (rewind) {
            spare.push_back(std::move(frame));
        } else {
            ready.push_back(std::move(frame));
        }
    }
}

// The caller holds the mutex. A reused frame brings its pixel buffer along, which saves allocating
// megabytes for each picture.
std::unique_ptr<VideoFrame> VideoPlayer::Worker::TakeSpare() {
    if (spare.empty()) return std::make_unique<VideoFrame>();
    auto frame = std::move(spare.back());
    spare.pop_back();
    return frame;
}

VideoPlayer::VideoPlayer() : _notices(std::make_shared<Notices>()) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetSource(std::string name, std::string bytes) {
    Forget();
    _name = std::move(name);
    _bytes = std::make_shared<const std::string>(std::move(bytes));
}

void VideoPlayer::SetFile(const std::filesystem::path& file) {
    Forget();
    _name = file.string();
    _file = file;
}

void VideoPlayer::Forget() {
    // Destroying the worker stops and joins its thread, so nothing is posted under the old number
    // after it changes.
    _worker.reset();
    ++_notices->video;
    _notices->isPrepared = false;
    _notices->width = _notices->height = 0;
    _bytes.reset();
    _file.clear();
    _playing = _finished = _frameIsNew = false;
    _time = 0;
    _frame.reset();
}

void VideoPlayer::SetLooping(bool looping) {
    _looping = looping;
    if (!_worker) return;
    const std::lock_guard lock(_worker->mutex);
    // The worker has its own copy of the flag. A worker waiting at the end of the video wakes and
    // begins another pass when looping is switched on.
    _worker->looping = looping;
    _worker->changed.notify_all();
}

void VideoPlayer::Prepare() {
    if (_worker) return;
    _worker = std::make_unique<Worker>(VideoSource{_name, _bytes, _file}, _looping, _notices, _notices->video);
}

bool VideoPlayer::IsPrepared() const {
    return _notices->isPrepared;
}

int VideoPlayer::Width() const {
    return _notices->width;
}

int VideoPlayer::Height() const {
    return _notices->height;
}

void VideoPlayer::Play() {
    Prepare();
    // Stop clears _playing as well, so it has to come before the flag is set.
    if (_finished) Stop();
    _playing = true;
}

void VideoPlayer::Pause() {
    _playing = false;
}

void VideoPlayer::Stop() {
    _playing = _finished = false;
    _time = 0;
    if (!_worker) return;
    const std::lock_guard lock(_worker->mutex);
    // The picture on show stays in _frame, so the screen keeps it until the first picture of the
    // new pass is taken up.
    for (auto& frame : _worker->ready) _worker->spare.push_back(std::move(frame));
    _worker->ready.clear();
    _worker->end.reset();
    _worker->rewind = true;
    _worker->changed.notify_all();
}

void VideoPlayer::Advance(double seconds) {
    // The clock stands still until the video is prepared, so the time spent opening it skips no
    // pictures.
    if (!_worker || !_notices->isPrepared) return;
    if (_playing) _time += seconds;
    const std::lock_guard lock(_worker->mutex);
    auto& ready = _worker->ready;
    bool took = false;
    // This runs while paused too, which is how the first picture appears before Play. After a long
    // step several pictures may be due: with times 0.03, 0.07 and 0.10 and the clock at 0.10, the
    // last one is kept and the others become spares.
    while (!ready.empty() && ready.front()->time <= _time + kTimeTolerance) {
        if (_frame) _worker->spare.push_back(std::move(_frame));
        _frame = std::move(ready.front());
        ready.pop_front();
        took = true;
    }
    if (took) {
        _frameIsNew = true;
        _worker->changed.notify_all();
    }
    // The end is known only after the last picture was decoded, and it lies after that picture's
    // own duration, so the last picture gets its full time on screen.
    if (_playing && !_looping && ready.empty() && _worker->end && _time + kTimeTolerance >= *_worker->end) {
        _playing = false;
        _finished = true;
    }
}

const VideoFrame* VideoPlayer::TakeNewFrame() {
    return std::exchange(_frameIsNew, false) ? _frame.get() : nullptr;
}

Event<void(int, int)>& VideoPlayer::OnPrepared() {
    return _notices->prepared;
}

Event<void(std::string_view)>& VideoPlayer::OnError() {
    return _notices->error;
}

}  // namespace velmora::media
