// The one network thread behind every request, and what the other services need of it beyond the public calls.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/services/http.h"

namespace velmora::services::http_engine {

struct Options {
    // Off for a value listener's long waits, which would otherwise hold a driver that waits for pending work.
    bool holdsPendingWork = true;
    // Runs on the network thread once the answer or the failure is known, so it must be quick.
    std::function<void(const HttpResponse&)> finished;
};

std::shared_ptr<HttpCall> Start(HttpRequest request, Options options);
// The same without a handle: the request runs to its end, and only `finished` hears of it.
void Launch(HttpRequest request, Options options);
// Sends the request and hands the answer to `then` on the main thread.
void Ask(HttpRequest request, std::function<void(const HttpResponse&)> then);

// A request that a worker thread waits for. Abort may come from any thread, and also ends the exchanges begun after
// it, so that a worker that is being stopped cannot start another one.
class Exchange {
public:
    HttpResponse Run(HttpRequest request, bool holdsPendingWork = true);
    void Abort();

private:
    std::mutex _mutex;
    std::condition_variable _finished;
    std::shared_ptr<HttpCall> _call;
    bool _aborted = false;
};

}  // namespace velmora::services::http_engine
