// One request, shared by the caller's handle and the network thread that runs it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/services/http_engine.h"
#include "platform/system/main_thread.h"

namespace velmora::services {

struct Transfer {
    // What curl needs while the request runs, the network thread's alone.
    struct Wire;

    Transfer();
    ~Transfer();

    HttpRequest request;
    http_engine::Options options;
    // The network switch's generation when the request began; a later switch-off ends it.
    std::uint64_t generation = 0;
    std::unique_ptr<main_thread::PendingWork> pending;

    std::atomic<bool> done = false;
    std::atomic<bool> abortRequested = false;
    std::atomic<std::uint64_t> downloaded = 0;
    std::atomic<std::uint64_t> expected = 0;
    // Read by others only once `done` is set.
    HttpResponse response;

    std::unique_ptr<Wire> wire;
};

// Publishes the outcome, tells `options.finished`, then lets go of the pending work.
void Finish(Transfer& transfer, HttpResponse response);
HttpResponse Failure(HttpResult result, std::string error);

}  // namespace velmora::services
