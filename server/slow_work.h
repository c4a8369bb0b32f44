// Requests whose work is slow by design, such as checking a password, run on threads of their own, so that the
// front's threads go on answering the connections they share with them.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "server/http_message.h"

namespace velmora::server {

class SlowWork {
public:
    explicit SlowWork(std::size_t threads);
    // Work still queued is dropped: its answer says that the server is stopping.
    ~SlowWork();
    SlowWork(const SlowWork&) = delete;
    SlowWork& operator=(const SlowWork&) = delete;

    // An answer that runs `work` on one of these threads; what it throws is a fault of the server.
    std::unique_ptr<DeferredAnswer> Defer(std::function<Response()> work);

private:
    void Post(std::function<void()> job);
    void Run(std::stop_token stop);

    std::mutex _mutex;
    std::condition_variable_any _posted;
    std::deque<std::function<void()>> _jobs;
    // Last, so that they stop before the rest goes.
    std::vector<std::jthread> _threads;
};

}  // namespace velmora::server
