/*
 * Runs coroutines as chains, linked by the child and parent pointers in their promises. Begin runs
 * one to its first wait, and Step then checks the wait of the innermost routine and resumes it. A
 * nested routine starts inside await_suspend; if it ends in a later frame, ResumeChain goes on
 * with its parent. Exceptions are kept in the promises until Begin or Step logs them.
 */
#include "platform/engine/routine.h"

#include "platform/engine/time.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"

namespace velmora::engine {
namespace {

using Promise = Routine::promise_type;

// Resumes `routine`; when it ends, hands control back to the routine that awaited it, in the same frame.
void ResumeChain(Promise* routine) {
    while (routine) {
        Routine::Handle::from_promise(*routine).resume();
        if (!routine->finished) return;
        Promise* parent = routine->parent;
        if (!parent) return;
        // Unlinked before the parent goes on, since that may destroy the child's frame.
        parent->child = nullptr;
        if (routine->failure) {
            // The parent is not resumed; Step finds the failure and ends the whole chain.
            parent->failure = routine->failure;
            parent->finished = true;
            return;
        }
        routine = parent;
    }
}

void Report(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        log::Error("Exception in a routine: {}", error.what());
    } catch (...) {
        log::Error("Exception in a routine");
    }
}

}  // namespace

void Routine::Begin() {
    if (!_handle || _handle.done()) return;
    ResumeChain(&_handle.promise());
    if (_handle.promise().failure) Report(std::exchange(_handle.promise().failure, nullptr));
}

void Routine::Step() {
    if (IsFinished()) return;
    Promise* innermost = &_handle.promise();
    while (innermost->child) innermost = innermost->child;
    if (innermost->wait) {
        bool over = false;
        try {
            over = innermost->wait();
        } catch (...) {
            innermost->failure = std::current_exception();
            _handle.promise().finished = true;
        }
        if (!over && !_handle.promise().finished) return;
    }
    if (!_handle.promise().finished) {
        // Cleared before resuming, as the routine may set its next wait while it runs.
        innermost->wait = nullptr;
        ResumeChain(innermost);
    }
    for (Promise* routine = &_handle.promise(); routine; routine = routine->child) {
        if (routine->failure) {
            Report(std::exchange(routine->failure, nullptr));
            _handle.promise().finished = true;
            break;
        }
    }
}

bool Routine::await_suspend(Handle awaiting) {
    Promise& child = _handle.promise();
    awaiting.promise().child = &child;
    child.parent = &awaiting.promise();
    _handle.resume();
    // A child that ended without waiting costs no frame: returning false continues the awaiting
    // routine at once, and a rethrown failure surfaces at its co_await.
    if (!child.finished) return true;
    awaiting.promise().child = nullptr;
    if (child.failure) std::rethrow_exception(std::exchange(child.failure, nullptr));
    return false;
}

Until Seconds(float seconds) {
    // The end is fixed when this is called, not when it is awaited. Zero seconds is over at once
    // and doesn't suspend.
    const double end = time::Now() + seconds;
    return Until([end] { return time::Now() >= end; });
}

Until RealSeconds(float seconds) {
    const double end = time::RealNow() + seconds;
    return Until([end] { return time::RealNow() >= end; });
}

}  // namespace velmora::engine
