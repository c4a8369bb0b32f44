/*
 * Builds the server's parts in the order they depend on each other, then sleeps until a stop
 * signal comes. The HTTP front starts before the routes, because the sandbox and the page settings
 * need the port it was given; until the routes are published through an atomic pointer, requests
 * get a 503. Returning from Serve destroys the locals in reverse order, so the front goes first,
 * then the slow work, and the routes and the store after them.
 */
#include "server/serve.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/accounts.h"
#include "server/change_feed.h"
#include "server/change_waiters.h"
#include "server/content_folder.h"
#include "server/game_pages.h"
#include "server/google_id_tokens.h"
#include "server/http_server.h"
#include "server/mailer.h"
#include "server/password_resets.h"
#include "server/routes.h"
#include "server/sandbox.h"
#include "server/server_clock.h"
#include "server/slow_work.h"
#include "server/sql_store.h"
#include "server/tree_store.h"

namespace velmora::server {
namespace {

constexpr std::size_t kFewestThreads = 4;
constexpr std::size_t kMostThreads = 16;
// Hashing a password takes a core and tens of megabytes for a while; a few at a time are plenty.
constexpr std::size_t kFewestSlowThreads = 2;
constexpr std::size_t kMostSlowThreads = 8;
// One mebibyte, 1048576 bytes, for the body of a request.
constexpr std::size_t kBodyLimit = 1 << 20;
constexpr rlim_t kFewestConnections = 256;
constexpr rlim_t kMostConnections = 16'384;
// Descriptors kept for the database, the content files and the mail.
constexpr rlim_t kOtherFiles = 128;
constexpr std::string_view kOutboxFolder = "outbox";
constexpr std::string_view kOutboxSender = "no-reply@velmora.local";

// Blocked in every thread, so that the main thread takes them with sigwait.
sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

// A folder given in the options wins. A PostgreSQL address has no folder to sit beside, so the
// outbox is then relative to the working directory; otherwise "/srv/data/game.db" gives
// "/srv/data/outbox".
std::filesystem::path OutboxOf(const ServeOptions& options) {
    if (!options.outbox.empty()) return options.outbox;
    if (options.database.starts_with("postgresql://")) return std::string(kOutboxFolder);
    return std::filesystem::path(options.database).parent_path() / kOutboxFolder;
}

// Throws when the file cannot be opened. Serve does not catch it, so a wrong key file ends the
// start.
std::string FileText(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Trailing slashes are cut however many there are: "host/app//" becomes "host/app".
std::string WebAddress(const ServeOptions& options, const std::string& ownAddress) {
    std::string address = options.webAddress.empty() ? ownAddress : options.webAddress;
    while (address.ends_with('/')) address.pop_back();
    return address;
}

// As many connections as the process may open descriptors for, once its soft limit is raised to the hard one.
std::size_t ConnectionLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return kFewestConnections;
    if (files.rlim_cur < files.rlim_max) {
        // Room for the most connections and the reserve is 16384 + 128 = 16512 descriptors; a
        // lower hard limit caps it.
        files.rlim_cur = std::min(files.rlim_max, kMostConnections + kOtherFiles);
        setrlimit(RLIMIT_NOFILE, &files);
        // Read again, so that the count rests on the limit in force even if setrlimit failed.
        getrlimit(RLIMIT_NOFILE, &files);
    }
    // rlim_t is unsigned, so the comparison has to come before the subtraction: 100 - 128 would
    // wrap to a huge number. A limit of 1024 gives 896 connections, and one of 300 gives 172,
    // which is lifted to 256.
    return std::clamp(files.rlim_cur > kOtherFiles ? files.rlim_cur - kOtherFiles : 0, kFewestConnections,
                      kMostConnections);
}

// Until the routes are ready, which needs the port that the front was given.
Response NotReady() {
    return Response::Json(R"({"code":1,"message":"the server is starting"})", 503);
}

}  // namespace

int Serve(const ServeOptions& options) {
    const auto address = ParseListenAddress(options.listen);
    if (!address) {
        fmt::print(stderr, "velmora-server: --listen {}: expected a numeric address and port, such as 127.0.0.1:8640\n",
                   options.listen);
        return 2;
    }
    // The sandbox lets whoever opens its pages choose the user to sign in as, so it is kept to
    // this machine.
    if (options.isSandbox && !address->IsLoopback()) {
        fmt::print(stderr, "velmora-server: --sandbox is refused on {}, which is not a loopback address\n",
                   address->host);
        return 2;
    }

    const sigset_t stopSignals = StopSignals();
    // Has to come before the first thread is started, since threads inherit the mask. A thread
    // without it could be handed SIGTERM, which would end the process at once instead of waking
    // sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection that the other side closed would otherwise end the process; now the
    // write just fails.
    std::signal(SIGPIPE, SIG_IGN);

    // hardware_concurrency may return 0 when the count is unknown; the lower bound covers that.
    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), kFewestThreads, kMostThreads);
    const std::size_t slowThreads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, kFewestSlowThreads, kMostSlowThreads);
    // Sized by the threads of both kinds and one more: 8 cores give 8 + 4 + 1 = 13.
    SqlStore sql(options.database, threads + slowThreads + 1);
    ServerClock clock;
    ChangeWaiters waiters;
    TreeStore tree(sql, &waiters);
    std::optional<ChangeFeed> changeFeed;
    if (sql.Dialect().isShared) changeFeed.emplace(options.database, tree, waiters);
    Accounts accounts(sql, clock);
    PasswordResets resets(sql, clock);
    Mailer mailer({.smtpUrl = options.smtpUrl,
                   .from = options.smtpFrom.empty() ? std::string(kOutboxSender) : options.smtpFrom,
                   .outbox = OutboxOf(options)});
    std::optional<ContentFolder> content;
    if (!options.content.empty()) content.emplace(options.content);

    // Declared before the front, so that they outlive the threads that use them.
    std::optional<Sandbox> sandbox;
    std::optional<GoogleIdTokens> googleIdTokens;
    std::optional<GamePages> pages;
    std::optional<Routes> routes;
    std::atomic<Routes*> readyRoutes = nullptr;
    // Before the front, whose stop answers what is still queued here.
    SlowWork slowWork(slowThreads);
    // The handler can be called before the routes exist, and then finds a null pointer. It holds
    // readyRoutes by reference, so that variable has to be declared earlier and outlive the front.
    HttpServer http(*address, {.threads = threads, .bodyBytes = kBodyLimit, .connections = ConnectionLimit()},
                    [&readyRoutes](Request& request) {
                        Routes* ready = readyRoutes.load();
                        return ready ? ready->Handle(request) : Answer(NotReady());
                    });

    const std::string ownAddress = fmt::format("http://{}:{}", address->host, http.Port());
    std::string issuer = options.googleIssuer;
    if (options.isSandbox) {
        sandbox.emplace(
            SandboxSettings{
                .address = ownAddress,
                .vkClientId = options.vkClientId,
                .googleClientId = options.googleClientId,
                .signingKeyPem = options.sandboxKeyFile.empty() ? std::string() : FileText(options.sandboxKeyFile),
                .paymentShopId = options.paymentShopId,
                .paymentSecretKey = options.paymentSecretKey},
            clock, sql);
        if (issuer.empty()) issuer = sandbox->GoogleIssuer();
    }
    googleIdTokens.emplace(issuer, options.googleClientId, clock);
    pages.emplace(GamePageSettings{.vkClientId = options.vkClientId,
                                   .vkLinkHost = options.vkLinkHost,
                                   .accountMailDomain = options.accountMailDomain,
                                   .webAddress = WebAddress(options, ownAddress)},
                  resets, mailer);
    routes.emplace(accounts, tree, waiters, clock,
                   RouteServices{.content = content ? &*content : nullptr,
                                 .googleIdTokens = &*googleIdTokens,
                                 .pages = &*pages,
                                 .sandbox = sandbox ? &*sandbox : nullptr,
                                 .slowWork = &slowWork},
                   RouteSettings{.loginStrategy = options.loginStrategy,
                                 .isSandbox = options.isSandbox,
                                 .waitTimeout = options.waitTimeout});
    // Comes after everything the routes point to is built. The atomic store makes sure that a
    // front thread which sees the pointer also sees the finished routes.
    readyRoutes.store(&*routes);
    fmt::print("listening on {}\n", ownAddress);
    // Output to a pipe or a file is buffered, so without the flush a program waiting for this line
    // would not see it.
    std::fflush(stdout);

    int signal = 0;
    // Also takes a signal that arrived during the start, since a blocked signal stays pending.
    sigwait(&stopSignals, &signal);
    spdlog::info("stopping on signal {}", signal);
    return 0;
}

}  // namespace velmora::server
