// Hears the changes that other servers on a shared database commit, and wakes this server's waiting reads that they
// touch. PostgreSQL carries the notices (LISTEN/NOTIFY), sent by a writer in the transaction of its change, so that
// a notice comes only for a change that committed.
//
// While the connection that listens is down, notices are lost: a read that waits then sees such a change at its
// time-out, as it would see an operator's write to SQLite.
#pragma once

#include <stop_token>
#include <string>
#include <thread>

namespace velmora::server {

class ChangeWaiters;
class TreeStore;

class ChangeFeed {
public:
    // Listens on the PostgreSQL database at `address`.
    ChangeFeed(std::string address, TreeStore& tree, ChangeWaiters& waiters);
    ~ChangeFeed();
    ChangeFeed(const ChangeFeed&) = delete;
    ChangeFeed& operator=(const ChangeFeed&) = delete;

private:
    void Listen(std::stop_token stop);
    void Heard(const char* notice);

    std::string _address;
    TreeStore& _tree;
    ChangeWaiters& _waiters;
    // Last, so that it stops before the rest goes.
    std::jthread _listener;
};

}  // namespace velmora::server
