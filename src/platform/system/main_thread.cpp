/*
 * Keeps one mailbox, guarded by one mutex, with the calls posted by other threads and a count of
 * work still running. A worker that posts before its PendingWork ends has its call queued by the
 * time WaitForPendingWork() returns true, so a following RunPosted() runs it.
 */
#include "platform/system/main_thread.h"

#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/system/log.h"

namespace velmora::main_thread {
namespace {

struct Mailbox {
    std::mutex mutex;
    std::condition_variable workEnded;
    std::vector<std::function<void()>> calls;
    int pendingWork = 0;
};

// Never destroyed, since a worker may still post while the process ends.
Mailbox& TheMailbox() {
    static Mailbox& mailbox = *new Mailbox;
    return mailbox;
}

}  // namespace

void Post(std::function<void()> call) {
    const std::lock_guard lock(TheMailbox().mutex);
    TheMailbox().calls.push_back(std::move(call));
}

bool RunPosted() {
    std::vector<std::function<void()>> calls;
    {
        const std::lock_guard lock(TheMailbox().mutex);
        // Taking the whole list lets the calls run without the lock, so a call may itself Post();
        // that one waits for the next RunPosted().
        calls.swap(TheMailbox().calls);
    }
    for (auto& call : calls) log::Guarded(call);
    return !calls.empty();
}

PendingWork::PendingWork() {
    const std::lock_guard lock(TheMailbox().mutex);
    ++TheMailbox().pendingWork;
}

PendingWork::~PendingWork() {
    const std::lock_guard lock(TheMailbox().mutex);
    if (--TheMailbox().pendingWork == 0) TheMailbox().workEnded.notify_all();
}

bool WaitForPendingWork(std::chrono::milliseconds limit) {
    std::unique_lock lock(TheMailbox().mutex);
    // The count is tested before waiting and after each wake-up, so with nothing pending this
    // returns true at once.
    return TheMailbox().workEnded.wait_for(lock, limit, [] { return TheMailbox().pendingWork == 0; });
}

}  // namespace velmora::main_thread
