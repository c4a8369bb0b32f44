// Routines: work that spans frames, written as C++20 coroutines that run on the game's thread.
//
//     Routine Fader::IFadeOut() {
//         co_await Seconds(1);
//         co_await Until([this] { return _volume == 0; });
//         co_await IStopAll();  // runs the nested routine to its end
//     }
//
// Starting one (Component::Start) runs it at once up to its first wait; from then on it is resumed once a frame
// while its wait says so. A routine belongs to the component that started it and ends with it.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/system/task.h"

namespace velmora::engine {

class Routine {
public:
    struct promise_type {
        // Checked once a frame; the routine goes on when it says so. Empty: go on in the next frame.
        std::function<bool()> wait;
        promise_type* child = nullptr;
        promise_type* parent = nullptr;
        std::exception_ptr failure;
        bool finished = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(_handle, other._handle);
        return *this;
    }
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // Runs up to the first wait. Once started, a routine is driven by Step.
    void Begin();
    // Resumes the innermost running routine if its wait is over. An exception is logged and ends the routine.
    void Step();
    bool IsFinished() const { return !_handle || _handle.promise().finished; }

    // `co_await` a routine runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return IsFinished(); }
    bool await_suspend(Handle awaiting);
    void await_resume() const {}

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// What a routine can wait for.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const { routine.promise().wait = nullptr; }
    void await_resume() const {}
};

struct Until {
    explicit Until(std::function<bool()> condition) : condition(std::move(condition)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle routine) { routine.promise().wait = std::move(condition); }
    void await_resume() const {}
    std::function<bool()> condition;
};

inline Until While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
}

// Game time, which the pause stops and the driver makes virtual.
Until Seconds(float seconds);
// Real time since the app started, which runs on while paused.
Until RealSeconds(float seconds);

// Waits for a task. Use this, not a lambda that copies the task into an Until: GCC 12 destroys a copy captured by a
// lambda in a co_await expression twice, which frees the task's outcome under the routine's feet.
template <class Value>
Until Completed(const Task<Value>& task) {
    return Until([task] { return task.IsCompleted(); });
}

}  // namespace velmora::engine
