#include "platform/services/http_engine.h"

#include <algorithm>

#include "platform/services/configuration.h"
#include "platform/services/http_transfer.h"
#include "platform/services/network_thread.h"
#include "platform/services/url_policy.h"
#include "platform/system/log.h"
#include "platform/system/main_thread.h"

namespace velmora::services::http_engine {
namespace {

// The handle that a caller keeps; dropping it aborts the request.
class Call final : public HttpCall {
public:
    explicit Call(std::shared_ptr<Transfer> transfer) : _transfer(std::move(transfer)) {}
    ~Call() override { Abort(); }

    bool IsDone() const override { return _transfer->done.load(std::memory_order_acquire); }
    const HttpResponse& Response() const override {
        static const HttpResponse kInProgress;
        return IsDone() ? _transfer->response : kInProgress;
    }
    std::uint64_t DownloadedBytes() const override {
        return IsDone() ? _transfer->response.body.size() : _transfer->downloaded.load(std::memory_order_relaxed);
    }
    float DownloadProgress() const override {
        const std::uint64_t expected = _transfer->expected.load(std::memory_order_relaxed);
        if (expected == 0) return 0;
        return std::min(1.0f, static_cast<float>(DownloadedBytes()) / static_cast<float>(expected));
    }
    void Abort() override {
        if (IsDone() || _transfer->abortRequested.exchange(true)) return;
        network_thread::Wake();
    }

private:
    std::shared_ptr<Transfer> _transfer;
};

std::shared_ptr<Transfer> Submit(HttpRequest request, Options options) {
    auto transfer = std::make_shared<Transfer>();
    transfer->generation = network_thread::Generation();
    if (configuration::IsServerUrl(request.url)) {
        for (auto& header : network_thread::ServerHeaders()) request.headers.push_back(std::move(header));
    }
    transfer->request = std::move(request);
    transfer->options = std::move(options);

    if (const auto refusal = RefusalOf(transfer->request.url)) {
        log::Error("HTTP: {}", *refusal);
        Finish(*transfer, Failure(HttpResult::kConnectionError, *refusal));
    } else if (!network_thread::IsEnabled()) {
        Finish(*transfer, Failure(HttpResult::kConnectionError, "the network is off"));
    } else {
        if (transfer->options.holdsPendingWork) transfer->pending = std::make_unique<main_thread::PendingWork>();
        if (!network_thread::Add(transfer)) {
            Finish(*transfer, Failure(HttpResult::kConnectionError, "the game is quitting"));
        }
    }
    return transfer;
}

}  // namespace

std::shared_ptr<HttpCall> Start(HttpRequest request, Options options) {
    return std::make_shared<Call>(Submit(std::move(request), std::move(options)));
}

void Launch(HttpRequest request, Options options) {
    Submit(std::move(request), std::move(options));
}

void Ask(HttpRequest request, std::function<void(const HttpResponse&)> then) {
    Launch(std::move(request), {.finished = [then = std::move(then)](const HttpResponse& answer) {
               main_thread::Post([then, answer] { then(answer); });
           }});
}

HttpResponse Exchange::Run(HttpRequest request, bool holdsPendingWork) {
    std::unique_lock lock(_mutex);
    if (_aborted) return Failure(HttpResult::kConnectionError, "aborted");
    bool finished = false;
    Options options{holdsPendingWork, [this, &finished](const HttpResponse&) {
                        const std::lock_guard inner(_mutex);
                        finished = true;
                        _finished.notify_all();
                    }};
    lock.unlock();
    auto call = Start(std::move(request), std::move(options));
    lock.lock();
    _call = call;
    // The call may have begun just after an Abort that found no call to end.
    if (_aborted) call->Abort();
    _finished.wait(lock, [&] { return finished; });
    _call.reset();
    return call->Response();
}

void Exchange::Abort() {
    const std::lock_guard lock(_mutex);
    _aborted = true;
    if (_call) _call->Abort();
}

}  // namespace velmora::services::http_engine
