// The JSON tree in the database, one row per leaf keyed by its full path, so that a write costs what it writes and
// not what the record holds.
//
// Each node at the top of the tree (a user's own, or "System") numbers its changes: every request that writes below
// it is one change. The paths that its recent changes wrote are kept, so that a reader who waits can tell whether
// one of them touched its path.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "server/tree_path.h"
#include "server/tree_value.h"

namespace velmora::server {

class ChangeWaiters;
class SqlStore;

struct TreeWrite {
    // Not the root.
    TreePath path;
    // Below `path` or at it; none removes what is there.
    std::vector<Leaf> leaves;
};

struct TreeValue {
    std::int64_t change = 0;
    // "null" when there is nothing at the path.
    std::string json;
};

class TreeStore {
public:
    // `waiters` may be null when nobody waits in this process.
    TreeStore(SqlStore& sql, ChangeWaiters* waiters) : _sql(sql), _waiters(waiters) {}

    // The value at a path below the root, with the change number of its node.
    TreeValue Read(const TreePath& path);
    // All the writes in order, in one transaction: the change number of each node written.
    std::map<std::string, std::int64_t> Apply(const std::vector<TreeWrite>& writes);
    std::int64_t ChangeNumber(const std::string& node);
    // Whether a change of the path's node after number `after` wrote at, above or below the path. Also true when
    // `after` is not one of the node's numbers so far, or when it is older than the kept changes reach.
    bool HasChangedSince(const TreePath& path, std::int64_t after);

private:
    SqlStore& _sql;
    ChangeWaiters* _waiters;
};

}  // namespace velmora::server
