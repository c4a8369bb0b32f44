// GET /db/PATH?after=N: an answer deferred until a change after number N touches PATH, or until the time-out;
// either way it answers {"change": M, "value": V} with the path's value as it is then.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "server/change_waiters.h"
#include "server/http_message.h"
#include "server/tree_path.h"

namespace velmora::server {

class TreeStore;

class ChangeWait : public DeferredAnswer {
public:
    ChangeWait(TreeStore& tree, ChangeWaiters& waiters, TreePath path, std::int64_t after,
               std::chrono::milliseconds timeout);
    ~ChangeWait() override;

    void Begin(std::shared_ptr<Waker> waker) override;
    Response Finish() override;

private:
    TreeStore& _tree;
    ChangeWaiters& _waiters;
    TreePath _path;
    std::int64_t _after;
    std::chrono::milliseconds _timeout;
    std::optional<ChangeWaiters::Key> _watch;
};

}  // namespace velmora::server
