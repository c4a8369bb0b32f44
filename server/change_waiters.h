// The readers waiting for a change: each is woken by the first write that touches its path, or at its deadline.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "server/http_message.h"

namespace velmora::server {

class ChangeWaiters {
public:
    using Deadline = std::chrono::steady_clock::time_point;
    // A watch is known by its node and a number of its own.
    using Key = std::pair<std::string, std::uint64_t>;

    ChangeWaiters();
    ~ChangeWaiters();
    ChangeWaiters(const ChangeWaiters&) = delete;
    ChangeWaiters& operator=(const ChangeWaiters&) = delete;

    // `storedPath` lies in the top node `node`. The waker is woken once, and the watch is then gone.
    Key Add(const std::string& node, std::string storedPath, Deadline deadline, std::shared_ptr<Waker> waker);
    void Remove(const Key& key);
    // Whether a read waits for a change of `node`.
    bool IsWatching(const std::string& node);
    // A committed change of `node` that wrote at these stored paths.
    void Notify(const std::string& node, const std::vector<std::string>& storedPaths);

private:
    struct Watch {
        std::string path;
        std::shared_ptr<Waker> waker;
        std::multimap<Deadline, Key>::iterator deadline;
    };

    void WakeAtDeadlines(std::stop_token stop);
    // Under the lock.
    void WakeAndRemove(std::map<Key, Watch>::iterator watch);

    std::mutex _mutex;
    std::condition_variable_any _deadlineAdded;
    std::map<Key, Watch> _watches;
    std::multimap<Deadline, Key> _deadlines;
    std::uint64_t _nextNumber = 1;
    // Last, so that it stops before the rest goes.
    std::jthread _deadlineThread;
};

}  // namespace velmora::server
