// The SQL database behind the server: SQLite in a file, or PostgreSQL when the name is a "postgresql://" address.
// It holds everything the server knows, so a write that has committed survives a crash of the process.
//
// The SQL is one body for both; the little that differs between them (session settings, how a transaction begins,
// the byte-wise collation of paths) is the dialect's.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace soci {
class session;
}

namespace velmora::server {

struct SqlDialect {
    // A text column that compares byte by byte, so that a path's descendants form one range.
    std::string pathType;
    std::string beginRead;
    std::string beginWrite;
};

class SqlStore {
public:
    // Opens the database, making its tables when they are missing. Throws when it cannot.
    SqlStore(const std::string& name, std::size_t sessions);
    ~SqlStore();
    SqlStore(const SqlStore&) = delete;
    SqlStore& operator=(const SqlStore&) = delete;

    // Runs `work` in one transaction that sees one state of the database.
    void Read(const std::function<void(soci::session&)>& work);
    // Runs `work` in one transaction, committed durably before this returns; rolled back when `work` throws.
    void Write(const std::function<void(soci::session&)>& work);

    const SqlDialect& Dialect() const { return _dialect; }

private:
    struct Pool;
    void Run(const std::string& begin, const std::function<void(soci::session&)>& work);

    SqlDialect _dialect;
    std::unique_ptr<Pool> _pool;
    // One writer at a time in this process, so that SQLite's writers queue here instead of sleeping on its lock.
    std::mutex _writing;
};

}  // namespace velmora::server
