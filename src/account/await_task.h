// A routine that waits for a platform task and hands it to a continuation on the main thread.
#pragma once

#include <functional>

#include "platform/engine/routine.h"
#include "platform/system/task.h"

namespace velmora::account {

template <class Value>
engine::Routine IAwait(Task<Value> task, std::function<void(const Task<Value>&)> then) {
    co_await engine::Completed(task);
    then(task);
}

}  // namespace velmora::account
