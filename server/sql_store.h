// The SQL database behind the server: SQLite in a file, or PostgreSQL when the name is a "postgresql://" address.
// It holds everything the server knows, so a write that has committed survives a crash of the process.
//
// The SQL is one body for both; the little that differs between them (session settings, how a transaction begins,
// the byte-wise collation of paths, telling other servers of a change) is the dialect's.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace soci {
class session;
}

namespace velmora::server {

struct SqlDialect {
    // Several servers may share the database: what one writes, the others must hear of.
    bool isShared = false;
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
    // Runs `work` in one transaction, committed durably before this returns; rolled back when `work` throws. On
    // SQLite, writes that come together share one transaction, each in a savepoint of its own: one that throws
    // leaves nothing and fails alone.
    void Write(const std::function<void(soci::session&)>& work);

    // On a shared database, sends each notice on `channel` to the servers that listen, without waiting for the disk:
    // a notice lost in a crash costs a waiting read no more than its time-out.
    void Announce(const std::string& channel, const std::vector<std::string>& notices);

    const SqlDialect& Dialect() const { return _dialect; }
    // The address the store was opened with.
    const std::string& Name() const { return _name; }

private:
    struct Pool;
    struct QueuedWrite {
        const std::function<void(soci::session&)>* work;
        std::exception_ptr failure;
        bool isDone = false;
    };
    void Run(const std::string& begin, const std::function<void(soci::session&)>& work);
    void CommitTogether(const std::vector<QueuedWrite*>& batch);

    std::string _name;
    SqlDialect _dialect;
    std::unique_ptr<Pool> _pool;
    // SQLite's writers queue here rather than sleep on its lock, and one commits for all who queued.
    // PostgreSQL's writers run side by side, queueing only on the rows they share.
    std::mutex _queueMutex;
    std::condition_variable _committed;
    std::deque<QueuedWrite*> _queue;
    bool _isCommitting = false;
};

}  // namespace velmora::server
