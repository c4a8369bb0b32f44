// The queue behind Database. The main thread adds operations; one worker sends them in the order issued, each again
// until the server answers, and hands each outcome back to the main thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/database_request.h"
#include "platform/services/http_engine.h"
#include "platform/services/snapshot.h"
#include "platform/services/value_listener.h"
#include "platform/system/event.h"
#include "platform/system/main_thread.h"
#include "platform/system/task.h"

namespace velmora::services {

class DatabaseClient {
public:
    static DatabaseClient& Instance();
    ~DatabaseClient();

    // The main thread's calls. A write joins the frame's batch; a read ends the batch, so that it sees every write
    // issued before it, and leaves at once.
    Task<> Write(std::string path, std::string json);
    Task<Snapshot> Read(std::string path, std::string key);
    Subscription Listen(std::string path, std::string key, std::function<void(const Snapshot&)> listener);
    void EndFrame();

    bool HasPendingWrites() const { return _pendingWrites.load() > 0; }
    void WaitForPendingWrites(double seconds);
    long AppliedRequests() const { return _appliedRequests.load(); }

private:
    struct PendingWrite {
        database_request::Write write;
        Task<> task;
    };
    struct Job {
        std::vector<PendingWrite> writes;
        // A read when there are no writes; called on the worker with the server's answer.
        std::string readPath;
        std::function<void(const HttpResponse&)> answered;
        std::string token;
        std::unique_ptr<main_thread::PendingWork> pending;
    };
    struct Listening {
        std::shared_ptr<ValueListener> listener;
        std::thread thread;
    };

    DatabaseClient();
    void Enqueue(Job job);
    void Work();
    void Settle(Job& job, const HttpResponse& answer);
    // The listeners whose values the writes touched hold pending work until they have seen the change.
    void ExpectChange(const std::vector<PendingWrite>& writes, long long change);
    bool Pause(std::chrono::milliseconds delay);

    // The main thread's alone.
    std::vector<PendingWrite> _batch;
    std::string _batchToken;

    std::atomic<long> _pendingWrites = 0;
    std::atomic<long> _appliedRequests = 0;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _queue;
    std::vector<Listening> _listening;
    bool _stopping = false;
    http_engine::Exchange _exchange;
    std::thread _worker;
};

}  // namespace velmora::services
