/*
 * Decodes pictures on worker threads and delivers each result on the main thread. Decode queues a
 * job and returns its task, a worker takes jobs in the order they came, and main_thread::Post
 * carries the outcome back. The mutex guards jobs and stopping.
 */
#include "platform/media/decode_pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/media/picture_shrink.h"
#include "platform/system/main_thread.h"

namespace velmora::media {

struct DecodePool::Queue {
    struct Job {
        std::shared_ptr<const Bundle> bundle;
        const Asset* asset = nullptr;
        int shrink = 1;
        Task<Picture> task;
        // Taken when the job is queued, so that a driver waiting for pending work also waits for the queue.
        std::unique_ptr<main_thread::PendingWork> pending;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    bool stopping = false;

    void Work() {
        while (true) {
            Job job;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stopping || !jobs.empty(); });
                // Tested before the jobs, so a stopping pool starts nothing new; a picture already
                // being decoded is still finished and posted.
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // Shared, so that copying the posted function does not copy the pixels. The job, with
            // its pending work, lives until the end of this round, after the result is posted.
            auto picture = std::make_shared<Result<Picture>>(job.bundle->DecodePicture(*job.asset));
            if (*picture && job.shrink > 1) **picture = Shrink(**picture, job.shrink);
            main_thread::Post([task = job.task, picture] {
                if (*picture) {
                    task.Succeed(std::move(**picture));
                } else {
                    task.Fail({picture->ErrorMessage()});
                }
            });
        }
    }
};

int DecodePool::DefaultThreads() {
    // hardware_concurrency may return 0 when unknown, which becomes 1; 16 becomes 4.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

DecodePool::DecodePool(int threads) : _queue(std::make_shared<Queue>()) {
    // At least one worker runs, or jobs would wait forever. Each holds its own share of the queue.
    for (int i = 0; i < std::max(threads, 1); ++i) _workers.emplace_back([queue = _queue] { queue->Work(); });
}

DecodePool::~DecodePool() {
    std::deque<Queue::Job> left;
    {
        const std::lock_guard lock(_queue->mutex);
        _queue->stopping = true;
        // Taken out under the lock, so that each job is either run by a worker or failed here, not
        // both.
        left.swap(_queue->jobs);
    }
    _queue->changed.notify_all();
    for (auto& job : left) main_thread::Post([task = job.task] { task.Fail({"decoding was cancelled"}); });
}

Task<Picture> DecodePool::Decode(std::shared_ptr<const Bundle> bundle, const Asset& asset, int shrink) {
    Task<Picture> task;
    {
        const std::lock_guard lock(_queue->mutex);
        // The job keeps a bare pointer to the asset, which stays valid because the job also holds
        // the bundle; asset must therefore belong to it.
        _queue->jobs.push_back({std::move(bundle), &asset, shrink, task, std::make_unique<main_thread::PendingWork>()});
    }
    _queue->changed.notify_one();
    return task;
}

}  // namespace velmora::media
