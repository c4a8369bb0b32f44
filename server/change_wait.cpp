/*
 * Watches a path through ChangeWaiters and, once woken, answers with the path's value. Begin comes
 * before Finish and needs a path with at least one key.
 */
#include "server/change_wait.h"

#include <utility>

#include "server/tree_answer.h"
#include "server/tree_store.h"

namespace velmora::server {

ChangeWait::ChangeWait(TreeStore& tree, ChangeWaiters& waiters, TreePath path, std::int64_t after,
                       std::chrono::milliseconds timeout)
    : _tree(tree), _waiters(waiters), _path(std::move(path)), _after(after), _timeout(timeout) {}

// Covers an answer that is dropped before Finish, whose watch would otherwise stay until its
// deadline.
ChangeWait::~ChangeWait() {
    if (_watch) _waiters.Remove(*_watch);
}

void ChangeWait::Begin(std::shared_ptr<Waker> waker) {
    // Watching first and looking second, so that a change in between is seen by one or the other.
    _watch = _waiters.Add(_path.front(), StoredPath(_path), std::chrono::steady_clock::now() + _timeout, waker);
    // The waker can be woken twice, here and by a Notify that came in between.
    if (_tree.HasChangedSince(_path, _after)) waker->Wake();
}

Response ChangeWait::Finish() {
    if (_watch) _waiters.Remove(*std::exchange(_watch, std::nullopt));
    const auto value = _tree.Read(_path);
    // The value is JSON text already, so it is spliced in without quoting.
    const std::string body = R"({"change":)" + std::to_string(value.change) + R"(,"value":)" + value.json + "}";
    return TreeAnswer(body, value.change);
}

}  // namespace velmora::server
