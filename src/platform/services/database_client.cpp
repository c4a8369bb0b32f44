/*
 * Operations pass from the main thread's batch into a queue guarded by `_mutex`, and from there to
 * one worker, which repeats a job until the server answers and then posts the outcome to the main
 * thread. The worker handles one job at a time, and that keeps the order: a job waiting for the
 * server holds back those behind it. Each listener runs on its own thread, while its first value
 * comes through the queue as a read. `_changed` signals new jobs, settled writes and stopping
 * alike, so each wait tests its own condition.
 */
#include "platform/services/database_client.h"

#include <algorithm>

#include "platform/services/authentication.h"
#include "platform/services/retry_delay.h"
#include "platform/services/service_error.h"
#include "platform/system/log.h"

namespace velmora::services {
namespace {

// Needs at least one write. Three writes, the first at "a/b", give "the writes of a/b and 2 more".
std::string Describe(const std::vector<database_request::Write>& writes) {
    if (writes.size() == 1) return "the write of " + writes.front().path;
    return "the writes of " + writes.front().path + " and " + std::to_string(writes.size() - 1) + " more";
}

// Whether a write at one path changes the value at the other: the same node, or one below the other.
bool Overlap(std::string_view first, std::string_view second) {
    // The character after the prefix must be "/", so "users/12" does not count as below "users/1",
    // while "users/1/name" does. An empty node is the root, which has every path below it.
    const auto below = [](std::string_view path, std::string_view node) {
        return node.empty() || (path.starts_with(node) && (path.size() == node.size() || path[node.size()] == '/'));
    };
    // Both directions count: a write at "a" replaces "a/b", and a write at "a/b" changes what "a"
    // holds.
    return below(first, second) || below(second, first);
}

}  // namespace

DatabaseClient& DatabaseClient::Instance() {
    static DatabaseClient client;
    return client;
}

DatabaseClient::DatabaseClient() {
    // Made before this client, the network thread is stopped after it while the process ends.
    IsNetworkEnabled();
    // Started in the constructor's body, when the members that Work uses have been built.
    _worker = std::thread([this] { Work(); });
}

DatabaseClient::~DatabaseClient() {
    {
        const std::lock_guard lock(_mutex);
        // Set under the lock, so that the worker cannot test the flag, miss the notification and
        // then sleep on.
        _stopping = true;
        _changed.notify_all();
    }
    // The worker may be inside a transfer, where the notification does not reach it and the join
    // would have to wait.
    _exchange.Abort();
    _worker.join();
    // The worker has stopped, so nothing else reaches the listeners now.
    for (auto& [listener, thread] : _listening) {
        listener->End();
        thread.join();
    }
}

Task<> DatabaseClient::Write(std::string path, std::string json) {
    const std::string token = Authentication::Default().Token();
    // One request carries one user's writes.
    if (!_batch.empty() && token != _batchToken) EndFrame();
    _batchToken = token;
    Task<> task;
    _batch.push_back({{std::move(path), std::move(json)}, task});
    // Counted when issued, not when sent, so HasPendingWrites is already true while the write sits
    // in the batch.
    ++_pendingWrites;
    return task;
}

Task<Snapshot> DatabaseClient::Read(std::string path, std::string key) {
    Task<Snapshot> task;
    Job job{.readPath = path, .token = Authentication::Default().Token()};
    // Runs on the worker after Read has returned, so it holds copies of what it needs and
    // completes the task only through a post to the main thread.
    job.answered = [task, path, key = std::move(key)](const HttpResponse& answer) {
        if (answer.result != HttpResult::kSuccess) {
            const TaskError error = ServiceError(answer);
            log::Warning("Database: reading {} was refused: {} ({})", path, error.message, error.code);
            return main_thread::Post([task, error] { task.Fail(error); });
        }
        auto value = Snapshot::Parse(answer.body, key);
        if (!value) {
            log::Warning("Database: reading {}: the server's answer is not JSON", path);
            return main_thread::Post([task] { task.Fail({"the server's answer is not JSON"}); });
        }
        main_thread::Post([task, value = std::move(*value)] { task.Succeed(value); });
    };
    Enqueue(std::move(job));
    return task;
}

Subscription DatabaseClient::Listen(std::string path, std::string key, std::function<void(const Snapshot&)> listener) {
    // Ending a subscription does not join the listener's thread. That is done here, at the next
    // Listen, or in the destructor.
    std::vector<Listening> ended;
    {
        const std::lock_guard lock(_mutex);
        for (auto it = _listening.begin(); it != _listening.end();) {
            if (it->listener->HasEnded()) {
                ended.push_back(std::move(*it));
                it = _listening.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joined outside the lock, since a thread may take time to finish and the worker needs
    // `_mutex` meanwhile.
    for (auto& entry : ended) entry.thread.join();

    const std::string token = Authentication::Default().Token();
    auto state = std::make_shared<ValueListener>(path, std::move(key), token, std::move(listener));
    {
        const std::lock_guard lock(_mutex);
        // Listed before its first read is queued, so that ExpectChange finds the listener for any
        // write settled after that read.
        _listening.push_back({state, std::thread([state] { state->Run(); })});
    }
    Enqueue({.readPath = std::move(path),
             .answered = [state](const HttpResponse& answer) { state->Begin(answer); },
             .token = token});
    // The weak pointer lets the subscription outlive the listener; ending it then does nothing.
    return Subscription([weak = std::weak_ptr(state)] {
        if (const auto state = weak.lock()) state->End();
    });
}

void DatabaseClient::EndFrame() {
    if (_batch.empty()) return;
    Job job{.token = _batchToken};
    // The swap also empties `_batch` for the next frame. It must come before Enqueue, which takes
    // a job without writes for a read and would call EndFrame again.
    job.writes.swap(_batch);
    Enqueue(std::move(job));
}

void DatabaseClient::WaitForPendingWrites(double seconds) {
    // Writes still in the batch are already counted but unknown to the worker, so without this the
    // wait would run to its limit. It comes before the lock because Enqueue takes the same mutex.
    EndFrame();
    std::unique_lock lock(_mutex);
    _changed.wait_for(lock, std::chrono::duration<double>(seconds),
                      [&] { return _stopping || _pendingWrites.load() == 0; });
}

void DatabaseClient::Enqueue(Job job) {
    // A read ends the frame's batch, so that it comes after the writes issued before it.
    if (job.writes.empty()) EndFrame();
    job.pending = std::make_unique<main_thread::PendingWork>();
    // Locked only now, because EndFrame above comes back through Enqueue and the mutex is not
    // recursive.
    const std::lock_guard lock(_mutex);
    _queue.push_back(std::move(job));
    _changed.notify_all();
}

void DatabaseClient::Work() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _changed.wait(lock, [&] { return _stopping || !_queue.empty(); });
            // Stopping goes before jobs still queued, so that the end of the process does not wait
            // for them.
            if (_stopping) return;
            job = std::move(_queue.front());
            _queue.pop_front();
        }
        std::vector<database_request::Write> writes;
        for (const auto& pending : job.writes) writes.push_back(pending.write);
        const std::string what = writes.empty() ? "the read of " + job.readPath : Describe(writes);

        RetryDelay delay;
        bool unreachable = false;
        HttpResponse answer;
        while (true) {
            if (!job.pending) job.pending = std::make_unique<main_thread::PendingWork>();
            answer = _exchange.Run(writes.empty() ? database_request::Read(job.readPath, job.token)
                                                  : database_request::Batch(writes, job.token));
            // Any answer that counts as reaching the server ends the loop, a refusal included.
            if (!IsUnreachable(answer)) break;
            if (!unreachable) log::Warning("Database: {} waits for the server: {}", what, ServiceError(answer).message);
            unreachable = true;
            // Nothing is under way while the job waits to be sent again, so a driver need not wait for it.
            job.pending.reset();
            // False means the client is stopping, so the worker leaves without settling the job.
            if (!Pause(delay.Next())) return;
        }
        if (unreachable) log::Info("Database: the server answered {}", what);
        ++_appliedRequests;
        Settle(job, answer);
    }
}

void DatabaseClient::Settle(Job& job, const HttpResponse& answer) {
    if (job.writes.empty()) return job.answered(answer);

    std::vector<Task<>> tasks;
    // The tasks are copied out because the job is gone from the worker's loop before the main
    // thread need have run the posted function.
    for (const auto& pending : job.writes) tasks.push_back(pending.task);
    if (answer.result == HttpResult::kSuccess) {
        // The job still holds its own pending work here, so there is no gap before the listeners
        // hold theirs.
        ExpectChange(job.writes, database_request::ChangeNumber(answer));
        main_thread::Post([tasks] {
            for (const auto& task : tasks) task.Succeed();
        });
    } else {
        std::vector<database_request::Write> writes;
        for (const auto& pending : job.writes) writes.push_back(pending.write);
        const TaskError error = ServiceError(answer);
        log::Warning("Database: {} was refused: {} ({})", Describe(writes), error.message, error.code);
        main_thread::Post([tasks, error] {
            for (const auto& task : tasks) task.Fail(error);
        });
    }
    const std::lock_guard lock(_mutex);
    // Lowered after the outcomes are posted and under the lock, so that WaitForPendingWrites
    // neither misses the change nor returns before the posts.
    _pendingWrites -= static_cast<long>(job.writes.size());
    _changed.notify_all();
}

void DatabaseClient::ExpectChange(const std::vector<PendingWrite>& writes, long long change) {
    // ChangeNumber gives 0 when the answer carries no readable number, and then there is no change
    // a listener could wait for.
    if (change <= 0) return;
    const std::lock_guard lock(_mutex);
    for (const auto& entry : _listening) {
        const auto& listener = entry.listener;
        const bool touched = std::ranges::any_of(
            writes, [&](const PendingWrite& pending) { return Overlap(pending.write.path, listener->Path()); });
        if (touched) listener->Expect(change, std::make_unique<main_thread::PendingWork>());
    }
}

bool DatabaseClient::Pause(std::chrono::milliseconds delay) {
    std::unique_lock lock(_mutex);
    // The condition keeps notifications about new jobs from cutting the delay short. The result is
    // true once the delay has passed and false when stopping.
    return !_changed.wait_for(lock, delay, [&] { return _stopping; });
}

}  // namespace velmora::services
