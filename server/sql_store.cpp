#include "server/sql_store.h"

#include <soci/connection-pool.h>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include <stdexcept>

#include "server/sql_schema.h"

namespace velmora::server {
namespace {

constexpr std::string_view kPostgresqlPrefix = "postgresql://";

bool IsPostgresql(const std::string& name) {
    return name.starts_with(kPostgresqlPrefix);
}

SqlDialect DialectFor(const std::string& name) {
    if (IsPostgresql(name)) {
        return {.pathType = "TEXT COLLATE \"C\"",
                .beginRead = "BEGIN TRANSACTION ISOLATION LEVEL REPEATABLE READ",
                .beginWrite = "BEGIN"};
    }
    // SQLite compares text byte by byte already. A writer takes its lock when it begins, so that two transactions
    // that read first cannot both wait to write.
    return {.pathType = "TEXT", .beginRead = "BEGIN", .beginWrite = "BEGIN IMMEDIATE"};
}

void Open(soci::session& session, const std::string& name) {
    if (IsPostgresql(name)) {
        session.open(soci::postgresql, name);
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
    : _dialect(DialectFor(name)), _pool(std::make_unique<Pool>(sessions)) {
    for (std::size_t i = 0; i < sessions; ++i) Open(_pool->sessions.at(i), name);
    Write([this](soci::session& session) { CreateTables(session, _dialect); });
}

SqlStore::~SqlStore() = default;

void SqlStore::Read(const std::function<void(soci::session&)>& work) {
    Run(_dialect.beginRead, work);
}

void SqlStore::Write(const std::function<void(soci::session&)>& work) {
    std::lock_guard lock(_writing);
    Run(_dialect.beginWrite, work);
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
