/*
 * Keeps each watch in two maps under one mutex: by node and number for Notify, and by deadline for
 * the thread. A related change, a Remove or the deadline ends the watch, whichever comes first,
 * and takes it out of both maps.
 */
#include "server/change_waiters.h"

#include "server/tree_path.h"

namespace velmora::server {

ChangeWaiters::ChangeWaiters() : _deadlineThread([this](std::stop_token stop) { WakeAtDeadlines(stop); }) {}

ChangeWaiters::~ChangeWaiters() = default;

ChangeWaiters::Key ChangeWaiters::Add(const std::string& node, std::string storedPath, Deadline deadline,
                                      std::shared_ptr<Waker> waker) {
    std::lock_guard lock(_mutex);
    // Numbers start at 1, so {node, 0} sorts before the node's watches and lower_bound lands on
    // the first of them.
    Key key{node, _nextNumber++};
    const auto at = _deadlines.emplace(deadline, key);
    _watches.emplace(key, Watch{std::move(storedPath), std::move(waker), at});
    _deadlineAdded.notify_all();
    return key;
}

void ChangeWaiters::Remove(const Key& key) {
    std::lock_guard lock(_mutex);
    const auto watch = _watches.find(key);
    // A watch that was woken is gone already, so removing it afterwards is no error.
    if (watch == _watches.end()) return;
    _deadlines.erase(watch->second.deadline);
    _watches.erase(watch);
}

bool ChangeWaiters::IsWatching(const std::string& node) {
    std::lock_guard lock(_mutex);
    const auto watch = _watches.lower_bound({node, 0});
    return watch != _watches.end() && watch->first.first == node;
}

void ChangeWaiters::Notify(const std::string& node, const std::vector<std::string>& storedPaths) {
    std::lock_guard lock(_mutex);
    for (auto watch = _watches.lower_bound({node, 0}); watch != _watches.end() && watch->first.first == node;) {
        // Taken first, because WakeAndRemove erases the element and leaves its iterator unusable.
        const auto next = std::next(watch);
        for (const auto& path : storedPaths) {
            if (AreRelated(path, watch->second.path)) {
                WakeAndRemove(watch);
                break;
            }
        }
        watch = next;
    }
}

void ChangeWaiters::WakeAtDeadlines(std::stop_token stop) {
    std::unique_lock lock(_mutex);
    while (!stop.stop_requested()) {
        const auto now = std::chrono::steady_clock::now();
        while (!_deadlines.empty() && _deadlines.begin()->first <= now) {
            WakeAndRemove(_watches.find(_deadlines.begin()->second));
        }
        if (_deadlines.empty()) {
            _deadlineAdded.wait(lock, stop, [this] { return !_deadlines.empty(); });
        } else {
            const auto first = _deadlines.begin()->first;
            // The mutex is free during the wait. A wait of 30 s ends early when a watch due in 10
            // s is added, but not for one due in 60 s.
            _deadlineAdded.wait_until(lock, stop, first,
                                      [&] { return _deadlines.empty() || _deadlines.begin()->first < first; });
        }
    }
}

void ChangeWaiters::WakeAndRemove(std::map<Key, Watch>::iterator watch) {
    // Runs under the mutex, so Wake must not call back into this class, for instance through
    // ChangeWait::Finish and its Remove: that would deadlock.
    watch->second.waker->Wake();
    _deadlines.erase(watch->second.deadline);
    _watches.erase(watch);
}

}  // namespace velmora::server
