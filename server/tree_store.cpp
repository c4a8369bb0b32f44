/*
 * Keeps the tree as leaf rows and, beside them, a change counter and a log of written paths for
 * each top-level node. Apply replaces subtrees, raises the counters and logs the paths in one
 * transaction; after the commit it wakes the waiters of this process and announces the change to
 * other servers. A read takes the counter and the data in one transaction, so a value and its
 * change number belong together. HasChangedSince and PathsOfChange answer from the log, and assume
 * the widest change where it no longer reaches.
 */
#include "server/tree_store.h"

#include <soci/soci.h>

#include <algorithm>
#include <stdexcept>

#include "platform/text/numbers.h"
#include "server/change_waiters.h"
#include "server/secrets.h"
#include "server/sql_store.h"

namespace velmora::server {
namespace {

// How many changes of a node keep their paths. A reader further behind is answered at once, as if changed.
constexpr std::int64_t kKeptChanges = 1000;

// A node without a row is at change 0, so its first write makes change 1.
std::int64_t CurrentChange(soci::session& session, const std::string& node) {
    long long number = 0;
    soci::indicator present = soci::i_null;
    session << "SELECT change_number FROM node_changes WHERE node = :node", soci::into(number, present),
        soci::use(node);
    return session.got_data() && present == soci::i_ok ? number : 0;
}

// One statement, so that two servers that write a node's first change at once both count.
std::int64_t NextChange(soci::session& session, const std::string& node) {
    session << "INSERT INTO node_changes (node, change_number) VALUES (:node, 1) ON CONFLICT (node) "
               "DO UPDATE SET change_number = node_changes.change_number + 1",
        soci::use(node);
    // Read in the same transaction, while the row just written is still locked: no other writer
    // can raise the number in between.
    return CurrentChange(session, node);
}

// Clears the path and everything below it, then inserts the new leaves. Together with the removal
// of leaves above, this keeps a rule that Read depends on: no stored leaf has another leaf below
// it.
void Replace(soci::session& session, const TreeWrite& write) {
    const std::string stored = StoredPath(write.path);
    const std::string first = FirstBelow(stored);
    const std::string past = PastBelow(stored);
    session << "DELETE FROM leaves WHERE path = :path", soci::use(stored);
    session << "DELETE FROM leaves WHERE path >= :first AND path < :past", soci::use(first), soci::use(past);
    // A write without leaves is a removal and stops here. Removing "a/b/c" while "a/b" is a leaf
    // must not delete "a/b".
    if (write.leaves.empty()) return;

    // A value written below a leaf turns that leaf into an object.
    std::vector<std::string> above;
    // For "a/b/c" this collects "a" and "a/b"; the full path was cleared above.
    for (std::size_t length = 1; length < write.path.size(); ++length) {
        above.push_back(StoredPath(TreePath(write.path.begin(), write.path.begin() + length)));
    }
    // SOCI runs the statement once for each element of the vector and does not accept an empty
    // one, hence the check. The insert below is covered by the early return.
    if (!above.empty()) session << "DELETE FROM leaves WHERE path = :path", soci::use(above);

    std::vector<std::string> paths;
    std::vector<std::string> values;
    for (const auto& leaf : write.leaves) {
        paths.push_back(leaf.path);
        values.push_back(leaf.json);
    }
    session << "INSERT INTO leaves (path, value) VALUES (:path, :value)", soci::use(paths), soci::use(values);
}

}  // namespace

TreeValue TreeStore::Read(const TreePath& path) {
    if (path.empty()) throw std::logic_error("the root is not read whole");
    TreeValue value;
    const std::string stored = StoredPath(path);
    _sql.Read([&](soci::session& session) {
        value.change = CurrentChange(session, path.front());
        soci::indicator present = soci::i_null;
        session << "SELECT value FROM leaves WHERE path = :path", soci::into(value.json, present), soci::use(stored);
        // A leaf at the path is the whole value, since nothing can lie below it. Otherwise the
        // path is an object, or nothing, and is put together from the rows below.
        if (session.got_data() && present == soci::i_ok) return;

        const std::string first = FirstBelow(stored);
        const std::string past = PastBelow(stored);
        std::vector<Leaf> leaves;
        // The rows need no ORDER BY, because AssembleJson sorts them by key.
        const soci::rowset<soci::row> rows =
            (session.prepare << "SELECT path, value FROM leaves WHERE path >= :first AND path < :past",
             soci::use(first), soci::use(past));
        for (const auto& row : rows) leaves.push_back({row.get<std::string>(0), row.get<std::string>(1)});
        value.json = AssembleJson(stored, leaves);
    });
    return value;
}

std::map<std::string, std::int64_t> TreeStore::Apply(const std::vector<TreeWrite>& writes) {
    std::map<std::string, std::int64_t> changes;
    std::map<std::string, std::vector<std::string>> written;
    // Groups the stored paths by top-level node. The map is ordered, so transactions that write
    // several nodes lock the counter rows in the same order and cannot deadlock on them.
    for (const auto& write : writes) {
        if (write.path.empty()) throw std::logic_error("the root is not written whole");
        written[write.path.front()].push_back(StoredPath(write.path));
    }
    _sql.Write([&](soci::session& session) {
        changes.clear();
        // The node's row first: it is what two writers of one node queue on.
        for (const auto& [node, paths] : written) changes[node] = NextChange(session, node);
        // In the caller's order: a later write to the same path, or to one above it, replaces what
        // an earlier one stored.
        for (const auto& write : writes) Replace(session, write);
        for (const auto& [node, paths] : written) {
            const long long change = changes[node];
            // At change 1500 this is 500: changes 501 to 1500 stay in the log, 1000 in all.
            const long long forgotten = change - kKeptChanges;
            // One log row for each path, all with the same node and number; vectors bound to one
            // statement must have equal lengths.
            std::vector<std::string> nodes(paths.size(), node);
            std::vector<long long> numbers(paths.size(), change);
            session << "INSERT INTO change_log (node, change_number, path) VALUES (:node, :change, :path)",
                soci::use(nodes), soci::use(numbers), soci::use(paths);
            session << "DELETE FROM change_log WHERE node = :node AND change_number <= :forgotten", soci::use(node),
                soci::use(forgotten);
        }
    });
    // Reached only once Write has returned, so a woken reader finds the committed change. If Write
    // throws, nobody is told.
    if (_waiters) {
        for (const auto& [node, paths] : written) _waiters->Notify(node, paths);
    }
    // Heard by the other servers after the commit. Not in the write's own transaction: PostgreSQL commits the
    // transactions that notify one at a time, which would queue every write behind every other's wait for the disk.
    if (_sql.Dialect().isShared) {
        // A notice carries no paths, only the number under which PathsOfChange can look them up.
        std::vector<std::string> notices;
        for (const auto& [node, change] : changes) notices.push_back(ChangeNotice(_instance, node, change));
        _sql.Announce(std::string(kChangeChannel), notices);
    }
    return changes;
}

TreeStore::TreeStore(SqlStore& sql, ChangeWaiters* waiters) : _sql(sql), _waiters(waiters), _instance(NewUid()) {}

std::vector<std::string> TreeStore::PathsOfChange(const std::string& node, std::int64_t change) {
    std::vector<std::string> paths;
    const long long number = change;
    _sql.Read([&](soci::session& session) {
        const soci::rowset<std::string> rows =
            (session.prepare << "SELECT path FROM change_log WHERE node = :node AND change_number = :change",
             soci::use(node), soci::use(number));
        paths.assign(rows.begin(), rows.end());
    });
    // Forgotten already: as if the whole node had changed.
    if (paths.empty()) paths.push_back(node);
    return paths;
}

std::string ChangeNotice(const std::string& instance, const std::string& node, std::int64_t change) {
    // The node comes last because a key may hold spaces.
    return instance + " " + std::to_string(change) + " " + node;
}

// Splits at the first two spaces only: "s1 42 my node" gives instance "s1", change 42 and node "my
// node". A missing part, an empty node or an unreadable number gives nothing.
std::optional<HeardChange> ParseChangeNotice(std::string_view notice) {
    const auto first = notice.find(' ');
    // A failed first search is passed on as it is; adding 1 to npos would wrap to 0 and search
    // from the start again.
    const auto second = first == std::string_view::npos ? first : notice.find(' ', first + 1);
    if (second == std::string_view::npos || second + 1 >= notice.size()) return std::nullopt;
    const auto change = text::ToInt64(notice.substr(first + 1, second - first - 1));
    if (!change) return std::nullopt;
    return HeardChange{std::string(notice.substr(0, first)), std::string(notice.substr(second + 1)), *change};
}

std::int64_t TreeStore::ChangeNumber(const std::string& node) {
    std::int64_t change = 0;
    _sql.Read([&](soci::session& session) { change = CurrentChange(session, node); });
    return change;
}

bool TreeStore::HasChangedSince(const TreePath& path, std::int64_t after) {
    if (path.empty()) throw std::logic_error("the root has no changes of its own");
    const std::string stored = StoredPath(path);
    bool hasChanged = false;
    _sql.Read([&](soci::session& session) {
        // The counter and the log are read in one transaction, so no trimming can slip in between
        // the range check and the query.
        const std::int64_t current = CurrentChange(session, path.front());
        if (after == current) return;
        // With the counter at 1500 the log begins at 501. A reader at 500 can still be answered
        // from it; one at 499 would need change 500, which is gone, and counts as changed.
        if (after > current || after < current - kKeptChanges) {
            hasChanged = true;
            return;
        }
        const long long since = after;
        const soci::rowset<std::string> paths =
            (session.prepare << "SELECT path FROM change_log WHERE node = :node AND change_number > :since",
             soci::use(path.front()), soci::use(since));
        hasChanged = std::any_of(paths.begin(), paths.end(),
                                 [&](const std::string& written) { return AreRelated(written, stored); });
    });
    return hasChanged;
}

}  // namespace velmora::server
