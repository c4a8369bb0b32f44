#include "server/serve.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <signal.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>

#include "server/accounts.h"
#include "server/change_waiters.h"
#include "server/content_folder.h"
#include "server/http_server.h"
#include "server/routes.h"
#include "server/server_clock.h"
#include "server/sql_store.h"
#include "server/tree_store.h"

namespace velmora::server {
namespace {

constexpr std::size_t kFewestThreads = 4;
constexpr std::size_t kMostThreads = 16;
constexpr std::size_t kBodyLimit = 1 << 20;

// Blocked in every thread, so that the main thread takes them with sigwait.
sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

}  // namespace

int Serve(const ServeOptions& options) {
    const auto address = ParseListenAddress(options.listen);
    if (!address) {
        fmt::print(stderr, "velmora-server: --listen {}: expected a numeric address and port, such as 127.0.0.1:8640\n",
                   options.listen);
        return 2;
    }
    if (options.isSandbox && !address->IsLoopback()) {
        fmt::print(stderr, "velmora-server: --sandbox is refused on {}, which is not a loopback address\n",
                   address->host);
        return 2;
    }

    const sigset_t stopSignals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), kFewestThreads, kMostThreads);
    SqlStore sql(options.database, threads + 1);
    ServerClock clock;
    ChangeWaiters waiters;
    TreeStore tree(sql, &waiters);
    Accounts accounts(sql, clock);
    std::optional<ContentFolder> content;
    if (!options.content.empty()) content.emplace(options.content);
    Routes routes(
        accounts, tree, waiters, clock, content ? &*content : nullptr,
        {.loginStrategy = options.loginStrategy, .isSandbox = options.isSandbox, .waitTimeout = options.waitTimeout});

    HttpServer http(*address, {.threads = threads, .bodyBytes = kBodyLimit},
                    [&routes](Request& request) { return routes.Handle(request); });
    fmt::print("listening on http://{}:{}\n", address->host, http.Port());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    spdlog::info("stopping on signal {}", signal);
    return 0;
}

}  // namespace velmora::server
