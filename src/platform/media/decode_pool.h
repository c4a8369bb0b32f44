// Decodes bundle pictures on a few worker threads and hands each result to the main thread between frames.
#pragma once

#include <memory>
#include <thread>
#include <vector>

#include "platform/media/bundle.h"
#include "platform/media/picture.h"
#include "platform/system/task.h"

namespace velmora::media {

class DecodePool {
public:
    // min(4, cores): decoding is bound by memory as much as by the processor.
    static int DefaultThreads();

    explicit DecodePool(int threads = DefaultThreads());
    // Lets the decodes under way finish and fails those still waiting.
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    // The task ends on the main thread. Nothing else refers to the caller, so a caller that is gone by then simply
    // leaves the task unread. `asset` must be one of `bundle`'s, which the work keeps open. A `shrink` of 2 or more
    // shrinks the picture on the worker too (see Shrink).
    Task<Picture> Decode(std::shared_ptr<const Bundle> bundle, const Asset& asset, int shrink = 1);

private:
    struct Queue;

    std::shared_ptr<Queue> _queue;
    std::vector<std::jthread> _workers;
};

}  // namespace velmora::media
