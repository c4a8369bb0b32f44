// One value listener: the initial value from the client's queue, then the server's change-wait route in a loop on a
// thread of its own, each new value handed to the main thread.
//
// When one of the client's own writes touches the value, the listener holds pending work until it has seen that
// change, so that a driver waiting for pending work sees the listener called in a frame it can predict.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/http_engine.h"
#include "platform/services/snapshot.h"
#include "platform/system/main_thread.h"

namespace velmora::services {

class ValueListener : public std::enable_shared_from_this<ValueListener> {
public:
    ValueListener(std::string path, std::string key, std::string token, std::function<void(const Snapshot&)> listener);

    const std::string& Path() const { return _path; }

    // The answer to the initial read, from the client's worker.
    void Begin(const HttpResponse& answer);
    // The waits, until the listener ends; runs on the listener's own thread.
    void Run();
    // From any thread; the listener is not called again.
    void End();
    bool HasEnded() const { return _ended.load(); }

    // Holds `work` until the listener has seen the user's change number `change`.
    void Expect(long long change, std::unique_ptr<main_thread::PendingWork> work);

private:
    void Deliver(std::optional<Snapshot> value);
    // Under the lock: lets go of the expectations up to `change`, or of all of them.
    void Seen(std::optional<long long> change);
    bool Pause(std::chrono::milliseconds delay);

    const std::string _path;
    const std::string _key;
    const std::string _token;
    // The main thread's alone, as is the value it was called with last.
    const std::function<void(const Snapshot&)> _listener;
    std::optional<std::string> _delivered;

    std::atomic<bool> _ended = false;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _started = false;
    // The change number seen last; nothing before the initial read, and after a refusal or the end.
    std::optional<long long> _seen;
    std::vector<std::pair<long long, std::unique_ptr<main_thread::PendingWork>>> _expected;
    http_engine::Exchange _exchange;
};

}  // namespace velmora::services
