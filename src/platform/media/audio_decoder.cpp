#include "platform/media/audio_decoder.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/system/main_thread.h"

namespace velmora::media {
namespace {

class AudioDecoder {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    AudioDecoder() : _worker([this] { Work(); }) {}
    // Lets the decode under way finish and drops the waiting ones; their tasks are never read at exit.
    ~AudioDecoder() {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
            _jobs.clear();
        }
        _changed.notify_all();
    }
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    Task<Clip> Decode(std::string name, std::string bytes) {
        Task<Clip> task;
        {
            const std::lock_guard lock(_mutex);
            _jobs.push_back({std::move(name), std::move(bytes), task, std::make_unique<main_thread::PendingWork>()});
        }
        _changed.notify_one();
        return task;
    }

private:
    struct Job {
        std::string name;
        std::string bytes;
        Task<Clip> task;
        // Taken when the job is queued, so that a driver waiting for pending work also waits for the queue.
        std::unique_ptr<main_thread::PendingWork> pending;
    };

    void Work() {
        while (true) {
            Job job;
            {
                std::unique_lock lock(_mutex);
                _changed.wait(lock, [&] { return _stopping || !_jobs.empty(); });
                if (_stopping) return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            Clip clip = AudioClip::Decode(std::move(job.name), job.bytes);
            main_thread::Post([task = job.task, clip = std::move(clip)] { task.Succeed(clip); });
        }
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _jobs;
    bool _stopping = false;
    std::jthread _worker;
};

}  // namespace

Task<std::shared_ptr<const AudioClip>> DecodeAudioInBackground(std::string name, std::string bytes) {
    static AudioDecoder decoder;
    return decoder.Decode(std::move(name), std::move(bytes));
}

}  // namespace velmora::media
