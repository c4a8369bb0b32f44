#include "platform/services/network_thread.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

#include "platform/services/transport_policy.h"
#include "platform/system/log.h"
#include "platform/text/strings.h"

namespace velmora::services {
namespace {

constexpr int kIdlePollMilliseconds = 1000;

struct FreeEasy {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct FreeList {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

struct Transfer::Wire {
    std::unique_ptr<CURL, FreeEasy> easy;
    std::unique_ptr<curl_slist, FreeList> headers;
    HttpResponse building;
    char errorText[CURL_ERROR_SIZE] = {};
};

Transfer::Transfer() = default;
Transfer::~Transfer() = default;

void Finish(Transfer& transfer, HttpResponse response) {
    transfer.wire.reset();
    transfer.response = std::move(response);
    transfer.done.store(true, std::memory_order_release);
    if (transfer.options.finished) log::Guarded([&] { transfer.options.finished(transfer.response); });
    transfer.pending.reset();
}

HttpResponse Failure(HttpResult result, std::string error) {
    HttpResponse response;
    response.result = result;
    response.error = std::move(error);
    return response;
}

namespace {

// No answer the game reads whole is this large: the catalogue, a bundle list, a record. A server that sends more is
// broken or hostile, and the transfer fails rather than filling the memory.
constexpr std::size_t kLargestBody = 64 * 1024 * 1024;

std::size_t ReceiveBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::string& body = transfer.wire->building.body;
    if (body.size() + size * count > kLargestBody) return 0;
    body.append(data, size * count);
    transfer.downloaded.store(body.size(), std::memory_order_relaxed);
    return size * count;
}

std::size_t ReceiveHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& headers = static_cast<Transfer*>(user)->wire->building.headers;
    const std::string_view line(data, size * count);
    // A status line starts the headers of another answer, such as the final one after "100 Continue".
    if (line.starts_with("HTTP/")) {
        headers.clear();
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        headers.emplace_back(text::Trim(line.substr(0, colon)), text::Trim(line.substr(colon + 1)));
    }
    return size * count;
}

int Progress(void* user, curl_off_t expected, curl_off_t, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(user);
    if (expected > 0) transfer.expected.store(static_cast<std::uint64_t>(expected), std::memory_order_relaxed);
    return transfer.abortRequested.load() ? 1 : 0;
}

void SetMethod(CURL* easy, const HttpRequest& request) {
    if (request.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    if (request.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        return;
    }
    if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "POST" || !request.body.empty()) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
}

// A handle for the request, or nothing when curl cannot make one.
bool Prepare(Transfer& transfer) {
    transfer.wire = std::make_unique<Transfer::Wire>();
    Transfer::Wire& wire = *transfer.wire;
    wire.easy.reset(curl_easy_init());
    CURL* easy = wire.easy.get();
    if (!easy) return false;
    const HttpRequest& request = transfer.request;

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // Without this curl would wait for a "100 Continue" before sending a large body.
    headers = curl_slist_append(headers, "Expect:");
    wire.headers.reset(headers);

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    ApplyTransportPolicy(easy);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, wire.errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, ReceiveBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReceiveHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    long connectTimeout = kConnectTimeoutMilliseconds;
    if (request.timeoutSeconds > 0) {
        const long timeout = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
        connectTimeout = std::min(connectTimeout, timeout);
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeout);
    SetMethod(easy, request);
    return true;
}

HttpResponse Outcome(Transfer& transfer, CURLcode code) {
    HttpResponse response = std::move(transfer.wire->building);
    if (code == CURLE_OK) {
        curl_easy_getinfo(transfer.wire->easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
        response.result = response.status < 400 ? HttpResult::kSuccess : HttpResult::kProtocolError;
        if (response.status >= 400) response.error = "HTTP status " + std::to_string(response.status);
        return response;
    }
    const bool dataFault =
        code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_OUT_OF_MEMORY;
    response.result = dataFault ? HttpResult::kDataProcessingError : HttpResult::kConnectionError;
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.error = "aborted";
    } else {
        response.error = transfer.wire->errorText[0] != 0 ? transfer.wire->errorText : curl_easy_strerror(code);
    }
    return response;
}

class Engine {
public:
    static Engine& Instance();

    std::uint64_t Generation() const { return _generation.load(); }
    bool IsEnabled() const { return _enabled.load(); }
    void SetEnabled(bool enabled) {
        if (!enabled) ++_generation;
        _enabled.store(enabled);
        Wake();
    }

    std::vector<std::pair<std::string, std::string>> ServerHeaders() {
        const std::lock_guard lock(_mutex);
        return _serverHeaders;
    }
    void SetServerHeader(std::string name, std::string value) {
        const std::lock_guard lock(_mutex);
        std::erase_if(_serverHeaders,
                      [&](const auto& header) { return text::Lower(header.first) == text::Lower(name); });
        if (!value.empty()) _serverHeaders.emplace_back(std::move(name), std::move(value));
    }

    bool Add(std::shared_ptr<Transfer> transfer) {
        {
            const std::lock_guard lock(_mutex);
            if (_stopped) return false;
            _incoming.push_back(std::move(transfer));
        }
        Wake();
        return true;
    }

    void Wake() { curl_multi_wakeup(_multi); }

    void Stop() {
        {
            const std::lock_guard lock(_mutex);
            _stopped = true;
        }
        Wake();
        if (_thread.joinable()) _thread.join();
    }

private:
    Engine() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        _thread = std::thread([this] { Run(); });
    }

    void Run();
    void Begin(const std::shared_ptr<Transfer>& transfer);
    void EndStopped();
    void Complete(CURL* easy, CURLcode code);

    // Never cleaned up: the engine outlives its thread, and a late caller must still find a handle to wake.
    CURLM* _multi = nullptr;
    std::atomic<std::uint64_t> _generation = 0;
    std::atomic<bool> _enabled = true;
    std::mutex _mutex;
    std::vector<std::shared_ptr<Transfer>> _incoming;
    std::vector<std::pair<std::string, std::string>> _serverHeaders;
    bool _stopped = false;
    // The network thread's alone.
    std::map<CURL*, std::shared_ptr<Transfer>> _active;
    std::thread _thread;
};

// Stops the thread while the process ends, before the libraries that it uses are torn down. The engine itself is
// never destroyed, so that a handle dropped later still finds it.
struct EngineStopper {
    Engine& engine;
    ~EngineStopper() { engine.Stop(); }
};

Engine& Engine::Instance() {
    static Engine& engine = *new Engine;
    static const EngineStopper stopper{engine};
    return engine;
}

void Engine::Run() {
    while (true) {
        std::vector<std::shared_ptr<Transfer>> incoming;
        {
            const std::lock_guard lock(_mutex);
            if (_stopped) break;
            incoming.swap(_incoming);
        }
        for (const auto& transfer : incoming) Begin(transfer);
        EndStopped();
        int running = 0;
        curl_multi_perform(_multi, &running);
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(_multi, &left)) {
            if (message->msg == CURLMSG_DONE) Complete(message->easy_handle, message->data.result);
        }
        curl_multi_poll(_multi, nullptr, 0, kIdlePollMilliseconds, nullptr);
    }

    std::vector<std::shared_ptr<Transfer>> left;
    {
        const std::lock_guard lock(_mutex);
        left.swap(_incoming);
    }
    for (auto& [easy, transfer] : _active) {
        curl_multi_remove_handle(_multi, easy);
        left.push_back(transfer);
    }
    _active.clear();
    for (const auto& transfer : left) Finish(*transfer, Failure(HttpResult::kConnectionError, "the game is quitting"));
}

void Engine::Begin(const std::shared_ptr<Transfer>& transfer) {
    if (transfer->abortRequested.load()) return Finish(*transfer, Failure(HttpResult::kConnectionError, "aborted"));
    if (transfer->generation != Generation()) {
        return Finish(*transfer, Failure(HttpResult::kConnectionError, "the network is off"));
    }
    if (!Prepare(*transfer) || curl_multi_add_handle(_multi, transfer->wire->easy.get()) != CURLM_OK) {
        return Finish(*transfer, Failure(HttpResult::kDataProcessingError, "cannot start the request"));
    }
    _active.emplace(transfer->wire->easy.get(), transfer);
}

// Ends the transfers that were aborted or that the network switch has turned off.
void Engine::EndStopped() {
    for (auto it = _active.begin(); it != _active.end();) {
        const auto transfer = it->second;
        const bool aborted = transfer->abortRequested.load();
        if (!aborted && transfer->generation == Generation()) {
            ++it;
            continue;
        }
        curl_multi_remove_handle(_multi, it->first);
        it = _active.erase(it);
        Finish(*transfer, Failure(HttpResult::kConnectionError, aborted ? "aborted" : "the network is off"));
    }
}

void Engine::Complete(CURL* easy, CURLcode code) {
    const auto found = _active.find(easy);
    if (found == _active.end()) return;
    const std::shared_ptr<Transfer> transfer = found->second;
    _active.erase(found);
    curl_multi_remove_handle(_multi, easy);
    Finish(*transfer, Outcome(*transfer, code));
}

}  // namespace

namespace network_thread {

bool Add(std::shared_ptr<Transfer> transfer) {
    return Engine::Instance().Add(std::move(transfer));
}

void Wake() {
    Engine::Instance().Wake();
}

std::uint64_t Generation() {
    return Engine::Instance().Generation();
}

bool IsEnabled() {
    return Engine::Instance().IsEnabled();
}

void SetEnabled(bool enabled) {
    Engine::Instance().SetEnabled(enabled);
}

std::vector<std::pair<std::string, std::string>> ServerHeaders() {
    return Engine::Instance().ServerHeaders();
}

void SetServerHeader(std::string name, std::string value) {
    Engine::Instance().SetServerHeader(std::move(name), std::move(value));
}

}  // namespace network_thread
}  // namespace velmora::services
