/*
 * Moves slow requests from the front's threads to a queue served by its own. Defer wraps the work
 * in an answer; Begin queues it, a worker stores the response and wakes the waiter, and Finish
 * hands the response over.
 */
#include "server/slow_work.h"

#include <spdlog/spdlog.h>

#include <optional>

namespace velmora::server {
namespace {

Response Stopping() {
    return Response::Json(R"({"code":1,"message":"the server is stopping"})", 503);
}

Response Fault() {
    return Response::Json(R"({"code":1,"message":"the server failed"})", 500);
}

class SlowAnswer : public DeferredAnswer {
public:
    SlowAnswer(std::function<void(std::function<void()>)> post, std::function<Response()> work)
        : _post(std::move(post)), _state(std::make_shared<State>()) {
        _state->work = std::move(work);
    }

    void Begin(std::shared_ptr<Waker> waker) override {
        // The job holds its own reference to the state, never the answer itself. The response is
        // stored before the wake, so whoever is woken finds it.
        _post([state = _state, waker = std::move(waker)] {
            Response response = Run(*state);
            {
                std::lock_guard lock(state->mutex);
                state->response = std::move(response);
            }
            waker->Wake();
        });
    }

    Response Finish() override {
        std::lock_guard lock(_state->mutex);
        // No response means that the work has not finished.
        if (!_state->response) return Stopping();
        return std::move(*_state->response);
    }

private:
    // Shared with the job, which may outlive the answer when the connection goes first.
    struct State {
        std::function<Response()> work;
        std::mutex mutex;
        std::optional<Response> response;
    };

    static Response Run(State& state) {
        // An exception that left a worker thread would end the whole process, so it becomes a 500
        // here.
        try {
            return state.work();
        } catch (const std::exception& error) {
            spdlog::error("slow work failed: {}", error.what());
            return Fault();
        }
    }

    std::function<void(std::function<void()>)> _post;
    std::shared_ptr<State> _state;
};

}  // namespace

SlowWork::SlowWork(std::size_t threads) {
    for (std::size_t i = 0; i < threads; ++i) _threads.emplace_back([this](std::stop_token stop) { Run(stop); });
}

SlowWork::~SlowWork() {
    // All threads are told before any is joined, which happens when _threads is destroyed.
    for (auto& thread : _threads) thread.request_stop();
    _posted.notify_all();
}

std::unique_ptr<DeferredAnswer> SlowWork::Defer(std::function<Response()> work) {
    // The answer points back to this object, which therefore has to exist when Begin is called.
    return std::make_unique<SlowAnswer>([this](std::function<void()> job) { Post(std::move(job)); }, std::move(work));
}

void SlowWork::Post(std::function<void()> job) {
    std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
    _posted.notify_one();
}

void SlowWork::Run(std::stop_token stop) {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            if (!_posted.wait(lock, stop, [this] { return !_jobs.empty(); })) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs outside the lock, so that other threads can queue and take jobs meanwhile.
        job();
    }
}

}  // namespace velmora::server
