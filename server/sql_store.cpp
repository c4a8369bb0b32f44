#include "server/sql_store.h"

#include <libpq-fe.h>
#include <soci/connection-pool.h>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "server/sql_schema.h"

namespace velmora::server {
namespace {

constexpr std::string_view kPostgresqlPrefix = "postgresql://";
// SQLite's writers share a commit, and so its wait for the disk, up to this many at a time.
constexpr std::size_t kMostInOneCommit = 128;

bool IsPostgresql(const std::string& name) {
    return name.starts_with(kPostgresqlPrefix);
}

SqlDialect DialectFor(const std::string& name) {
    if (IsPostgresql(name)) {
        return {.isShared = true,
                .pathType = "TEXT COLLATE \"C\"",
                .beginRead = "BEGIN TRANSACTION ISOLATION LEVEL REPEATABLE READ",
                .beginWrite = "BEGIN"};
    }
    // SQLite compares text byte by byte already. A writer takes its lock when it begins, so that two transactions
    // that read first cannot both wait to write.
    return {.pathType = "TEXT", .beginRead = "BEGIN", .beginWrite = "BEGIN IMMEDIATE"};
}

std::string Quoted(const char* value) {
    std::string quoted = "'";
    for (const char* c = value; *c; ++c) {
        if (*c == '\'' || *c == '\\') quoted += '\\';
        quoted += *c;
    }
    return quoted + "'";
}

// libpq's keywords for an address: SOCI's own reading of the connection string would split an address whose query
// has no "=" in it.
std::string ConnectionKeywords(const std::string& address) {
    char* error = nullptr;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(address.c_str(), &error),
                                                                               &PQconninfoFree);
    if (!options) {
        const std::string message = error ? error : "no memory";
        PQfreemem(error);
        throw std::runtime_error("database: " + message);
    }
    std::string keywords;
    for (const auto* option = options.get(); option->keyword; ++option) {
        if (!option->val) continue;
        if (!keywords.empty()) keywords += ' ';
        keywords += std::string(option->keyword) + "=" + Quoted(option->val);
    }
    return keywords;
}

void Open(soci::session& session, const std::string& name) {
    if (IsPostgresql(name)) {
        session.open(soci::postgresql, ConnectionKeywords(name));
        // Making a table that is there already is no news.
        session << "SET client_min_messages = warning";
        return;
    }
    session.open(soci::sqlite3, "db=\"" + name + "\"");
    // A commit is on the disk before it returns; readers never wait for the writer.
    session << "PRAGMA journal_mode = WAL";
    session << "PRAGMA synchronous = FULL";
    session << "PRAGMA busy_timeout = 10000";
}

void RollBack(soci::session& session) {
    try {
        session << "ROLLBACK";
    } catch (const std::exception&) {
        // The transaction is gone already; the first error is the one to report.
    }
}

}  // namespace

struct SqlStore::Pool {
    explicit Pool(std::size_t size) : sessions(size) {}
    soci::connection_pool sessions;
};

SqlStore::SqlStore(const std::string& name, std::size_t sessions)
    : _name(name), _dialect(DialectFor(name)), _pool(std::make_unique<Pool>(sessions)) {
    for (std::size_t i = 0; i < sessions; ++i) Open(_pool->sessions.at(i), name);
    Write([this](soci::session& session) { CreateTables(session, _dialect); });
}

SqlStore::~SqlStore() = default;

void SqlStore::Read(const std::function<void(soci::session&)>& work) {
    Run(_dialect.beginRead, work);
}

void SqlStore::Write(const std::function<void(soci::session&)>& work) {
    if (_dialect.isShared) return Run(_dialect.beginWrite, work);
    QueuedWrite mine{&work};
    std::unique_lock lock(_queueMutex);
    _queue.push_back(&mine);
    while (!mine.isDone) {
        if (_isCommitting) {
            _committed.wait(lock);
            continue;
        }
        // The writer that finds nobody committing commits everyone who queued meanwhile.
        _isCommitting = true;
        const auto last = _queue.begin() + static_cast<std::ptrdiff_t>(std::min(_queue.size(), kMostInOneCommit));
        std::vector<QueuedWrite*> batch(_queue.begin(), last);
        _queue.erase(_queue.begin(), last);
        lock.unlock();
        CommitTogether(batch);
        lock.lock();
        for (auto* write : batch) write->isDone = true;
        _isCommitting = false;
        _committed.notify_all();
    }
    if (mine.failure) std::rethrow_exception(mine.failure);
}

void SqlStore::Announce(const std::string& channel, const std::vector<std::string>& notices) {
    if (!_dialect.isShared || notices.empty()) return;
    Run(_dialect.beginWrite, [&](soci::session& session) {
        session << "SET LOCAL synchronous_commit = off";
        for (const auto& notice : notices) {
            session << "SELECT pg_notify(:channel, :notice)", soci::use(channel), soci::use(notice);
        }
    });
}

void SqlStore::CommitTogether(const std::vector<QueuedWrite*>& batch) {
    soci::session session(_pool->sessions);
    try {
        session << _dialect.beginWrite;
        for (auto* write : batch) {
            // Each in a savepoint of its own, so that one that fails leaves nothing and fails alone.
            session << "SAVEPOINT one_write";
            try {
                (*write->work)(session);
            } catch (const soci::soci_error& error) {
                write->failure = std::make_exception_ptr(std::runtime_error("database: " + error.get_error_message()));
            } catch (...) {
                write->failure = std::current_exception();
            }
            if (write->failure) session << "ROLLBACK TO one_write";
            session << "RELEASE one_write";
        }
        session << "COMMIT";
    } catch (const soci::soci_error& error) {
        RollBack(session);
        const auto failure = std::make_exception_ptr(std::runtime_error("database: " + error.get_error_message()));
        for (auto* write : batch) write->failure = failure;
    }
}

void SqlStore::Run(const std::string& begin, const std::function<void(soci::session&)>& work) {
    soci::session session(_pool->sessions);
    try {
        session << begin;
        work(session);
        session << "COMMIT";
    } catch (const soci::soci_error& error) {
        RollBack(session);
        // Without the statement and its values, which may hold a hash.
        throw std::runtime_error("database: " + error.get_error_message());
    } catch (...) {
        RollBack(session);
        throw;
    }
}

}  // namespace velmora::server
