// How other threads hand their results to the one thread that runs the game.
#pragma once

#include <chrono>
#include <functional>

namespace velmora::main_thread {

// Queues a call for the gap before the next frame. Safe from any thread; calls run in the order posted.
void Post(std::function<void()> call);

// Runs what was posted so far and says whether there was anything.
bool RunPosted();

// Held while another thread works on something whose result the game will get. Post the result before letting go.
class PendingWork {
public:
    PendingWork();
    ~PendingWork();
    PendingWork(const PendingWork&) = delete;
    PendingWork& operator=(const PendingWork&) = delete;
};

// Blocks until no work is pending; false when that takes longer than `limit`.
bool WaitForPendingWork(std::chrono::milliseconds limit);

}  // namespace velmora::main_thread
