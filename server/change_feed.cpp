/*
 * Runs one thread that keeps a PostgreSQL connection listening on kChangeChannel and opens a new
 * one when it fails. Each notice goes to Heard, which skips this server's own changes and nodes
 * that no read waits on; for the rest it asks the tree store which paths changed and hands them to
 * the waiters. The waits on the socket and between attempts are cut into short slices so that a
 * stop is noticed.
 */
#include "server/change_feed.h"

#include <libpq-fe.h>
#include <poll.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <memory>

#include "server/change_waiters.h"
#include "server/tree_store.h"

namespace velmora::server {
namespace {

// How often the listener looks up from its socket to see whether it should stop.
constexpr int kStopCheckMs = 200;
constexpr auto kReconnectPause = std::chrono::seconds(1);

struct ConnectionClose {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
using Connection = std::unique_ptr<PGconn, ConnectionClose>;

struct ResultClear {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClear>;

struct NoticeFree {
    void operator()(PGnotify* notice) const { PQfreemem(notice); }
};
using Notice = std::unique_ptr<PGnotify, NoticeFree>;

// Connected and listening, or null.
Connection OpenListener(const std::string& address) {
    // PQconnectdb returns an object even when connecting fails, and null only when memory runs
    // out. A failed one still needs PQfinish, which the unique_ptr calls.
    Connection connection(PQconnectdb(address.c_str()));
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
        spdlog::warn("change feed: cannot connect: {}", connection ? PQerrorMessage(connection.get()) : "no memory");
        return nullptr;
    }
    const std::string listen = "LISTEN " + std::string(kChangeChannel);
    const Result result(PQexec(connection.get(), listen.c_str()));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        spdlog::warn("change feed: cannot listen: {}", PQerrorMessage(connection.get()));
        return nullptr;
    }
    return connection;
}

// Sleeps in slices: the pause of one second is about five polls of 200 ms, so a stop ends it
// within one slice.
void Pause(std::stop_token stop) {
    const auto until = std::chrono::steady_clock::now() + kReconnectPause;
    while (!stop.stop_requested() && std::chrono::steady_clock::now() < until) {
        poll(nullptr, 0, kStopCheckMs);
    }
}

}  // namespace

ChangeFeed::ChangeFeed(std::string address, TreeStore& tree, ChangeWaiters& waiters)
    : _address(std::move(address)),
      _tree(tree),
      _waiters(waiters),
      _listener([this](std::stop_token stop) { Listen(stop); }) {}

ChangeFeed::~ChangeFeed() = default;

void ChangeFeed::Listen(std::stop_token stop) {
    while (!stop.stop_requested()) {
        const Connection connection = OpenListener(_address);
        if (!connection) {
            Pause(stop);
            continue;
        }
        while (!stop.stop_requested()) {
            pollfd ready{PQsocket(connection.get()), POLLIN, 0};
            // Zero is the time-out and a negative result an interrupted or failed poll; both go
            // back to look at the stop token.
            if (poll(&ready, 1, kStopCheckMs) <= 0) continue;
            if (PQconsumeInput(connection.get()) == 0) {
                spdlog::warn("change feed: the connection failed: {}", PQerrorMessage(connection.get()));
                // Leaves the inner loop, which closes this connection; the outer loop opens
                // another at once and pauses only if that fails.
                break;
            }
            while (const Notice notice{PQnotifies(connection.get())}) Heard(notice->extra);
        }
    }
}

void ChangeFeed::Heard(const char* notice) {
    const auto heard = ParseChangeNotice(notice ? notice : "");
    // This server's own changes woke its readers when they committed.
    if (!heard || heard->instance == _tree.Instance() || !_waiters.IsWatching(heard->node)) return;
    // An exception that left the listener thread would end the process; caught here, it costs only
    // this notice.
    try {
        _waiters.Notify(heard->node, _tree.PathsOfChange(heard->node, heard->change));
    } catch (const std::exception& error) {
        spdlog::warn("change feed: {}", error.what());
    }
}

}  // namespace velmora::server
