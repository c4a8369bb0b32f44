// The JSON tree in the database, one row per leaf keyed by its full path, so that a write costs what it writes and
// not what the record holds.
//
// Each node at the top of the tree (a user's own, or "System") numbers its changes: every request that writes below
// it is one change. The paths that its recent changes wrote are kept, so that a reader who waits can tell whether
// one of them touched its path.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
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

// On a shared database each committed change is announced on this channel, as a notice that names the server that
// made it, the change's number and its node.
inline constexpr std::string_view kChangeChannel = "velmora_changes";

struct HeardChange {
    std::string instance;
    std::string node;
    std::int64_t change = 0;
};

std::string ChangeNotice(const std::string& instance, const std::string& node, std::int64_t change);
std::optional<HeardChange> ParseChangeNotice(std::string_view notice);

class TreeStore {
public:
    // `waiters` may be null when nobody waits in this process.
    TreeStore(SqlStore& sql, ChangeWaiters* waiters);

    // The value at a path below the root, with the change number of its node.
    TreeValue Read(const TreePath& path);
    // All the writes in order, in one transaction: the change number of each node written.
    std::map<std::string, std::int64_t> Apply(const std::vector<TreeWrite>& writes);
    std::int64_t ChangeNumber(const std::string& node);
    // Whether a change of the path's node after number `after` wrote at, above or below the path. Also true when
    // `after` is not one of the node's numbers so far, or when it is older than the kept changes reach.
    bool HasChangedSince(const TreePath& path, std::int64_t after);
    // The stored paths that one change of a node wrote; the node itself once that change is forgotten.
    std::vector<std::string> PathsOfChange(const std::string& node, std::int64_t change);
    // Names this server in its notices of a change.
    const std::string& Instance() const { return _instance; }

private:
    SqlStore& _sql;
    ChangeWaiters* _waiters;
    std::string _instance;
};

}  // namespace velmora::server
