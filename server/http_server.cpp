/*
 * Runs libmicrohttpd and carries each request through one Exchange, kept in the library's
 * per-connection state from the first callback to the completion notice. OnAccess gathers the
 * body, Answer calls the handler, and Queue sends a ready response. A deferred answer suspends its
 * connection; the wake resumes it, OnAccess is called again, and Finish gives the response. The
 * parked wakers are shared with the destructor, which wakes them before the daemon stops.
 */
#include "server/http_server.h"

#include <fmt/format.h>
#include <microhttpd.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>

#include "platform/text/encodings.h"
#include "platform/text/strings.h"

namespace velmora::server {
namespace {

constexpr unsigned kConnectionTimeoutSeconds = 60;
// A body that arrives slower than this holds its connection no longer: the idle time-out alone would let a sender
// that trickles a byte now and then keep it for ever.
constexpr auto kBodyDeadline = std::chrono::seconds(120);
// How long a stop waits for the parked requests to complete before it goes ahead without them.
constexpr auto kStopGrace = std::chrono::seconds(2);

struct DaemonStop {
    void operator()(MHD_Daemon* daemon) const { MHD_stop_daemon(daemon); }
};
struct ResponseRelease {
    void operator()(MHD_Response* response) const { MHD_destroy_response(response); }
};
using ResponseHandle = std::unique_ptr<MHD_Response, ResponseRelease>;

// Parks and wakes one connection. libmicrohttpd allows a resume only after a suspend, so both happen under one lock,
// and a wake that comes first cancels the park.
class ConnectionWaker : public Waker {
public:
    explicit ConnectionWaker(MHD_Connection* connection) : _connection(connection) {}

    void Wake() override {
        std::lock_guard lock(_mutex);
        // One wake is enough; a second resume would have no suspend to match.
        if (_isWoken) return;
        _isWoken = true;
        // Not parked yet: the flag set above makes the coming Park return false instead.
        if (_isParked) MHD_resume_connection(_connection);
    }

    // False when it was woken already; the answer is then finished at once.
    bool Park() {
        std::lock_guard lock(_mutex);
        if (_isWoken) return false;
        MHD_suspend_connection(_connection);
        _isParked = true;
        return true;
    }

private:
    std::mutex _mutex;
    // Owned by libmicrohttpd; it outlives every call here, since a parked connection cannot end before its resume.
    MHD_Connection* _connection;
    // Stays true once set, so a waker serves a single park.
    bool _isWoken = false;
    bool _isParked = false;
};

// One request on its way through the front.
struct Exchange {
    Request request;
    // Taken at the first callback for the request; kBodyDeadline counts from here.
    std::chrono::steady_clock::time_point begun = std::chrono::steady_clock::now();
    // Answered before its body was read; what still comes of the body is dropped.
    bool isAnsweredEarly = false;
    std::unique_ptr<DeferredAnswer> deferred;
    std::shared_ptr<ConnectionWaker> waker;
};

Response ServerFault() {
    return Response::Json(R"({"code":1,"message":"the server failed"})", 500);
}

}  // namespace

class HttpServer::Front {
public:
    // The limits and the handler are in place before the daemon starts, because its threads may
    // call OnAccess before this constructor returns.
    Front(const ListenAddress& address, Limits limits, Handler handler)
        : _limits(limits), _handler(std::move(handler)) {
        // Without MHD_ALLOW_SUSPEND_RESUME the library would not let ConnectionWaker suspend a
        // connection.
        unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
        if (address.IsIpv6()) flags |= MHD_USE_IPv6;
        // clang-format off
        _daemon.reset(MHD_start_daemon(flags, address.port, nullptr, nullptr, &Front::OnAccess, this,
            MHD_OPTION_EXTERNAL_LOGGER, &Front::OnLog, nullptr,
            MHD_OPTION_SOCK_ADDR, reinterpret_cast<const sockaddr*>(&address.socket),
            MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(limits.threads),
            MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(limits.connections),
            MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<unsigned>(limits.connectionsPerAddress),
            MHD_OPTION_CONNECTION_TIMEOUT, kConnectionTimeoutSeconds,
            MHD_OPTION_NOTIFY_COMPLETED, &Front::OnCompleted, this,
            MHD_OPTION_UNESCAPE_CALLBACK, &Front::KeepEscaped, nullptr,
            MHD_OPTION_END));
        // clang-format on
        if (!_daemon) throw std::runtime_error(fmt::format("cannot listen on {}:{}", address.host, address.port));
    }

    ~Front() {
        std::unique_lock lock(_parkedMutex);
        // Set under the same lock as the set of wakers: a request either is in the set and woken
        // here, or sees the flag in RegisterParked and does not park.
        _isStopping = true;
        for (const auto& waker : _parked) waker->Wake();
        // The wait gives up the lock, so that OnCompleted can take the finished requests out of
        // the set.
        _allUnparked.wait_for(lock, kStopGrace, [this] { return _parked.empty(); });
        // Must come before the daemon stops: stopping ends the open requests through OnCompleted,
        // whose Unpark takes this mutex, and holding it here would block both sides.
        lock.unlock();
        _daemon.reset();
    }

    // Asks the daemon instead of repeating the configured number, so that a server started on port
    // 0 reports the port the system chose.
    std::uint16_t Port() const {
        const auto* info = MHD_get_daemon_info(_daemon.get(), MHD_DAEMON_INFO_BIND_PORT);
        return info ? info->port : 0;
    }

private:
    // Called several times for one request: first with the headers alone, then with each piece of
    // the body, and at the end with a size of 0. After a parked connection is resumed it comes
    // once more with size 0.
    static MHD_Result OnAccess(void* self, MHD_Connection* connection, const char* url, const char* method,
                               const char* /*version*/, const char* upload, size_t* uploadSize, void** state) {
        auto& front = *static_cast<Front*>(self);
        if (*state == nullptr) {
            auto exchange = std::make_unique<Exchange>();
            // The exchange is released into the library's state below, and OnCompleted takes it
            // back and deletes it.
            exchange->request.method = method;
            exchange->request.path = url;
            auto& started = *exchange;
            *state = exchange.release();
            // Refused from its declared length alone, so that nobody makes the server read gigabytes to drop them.
            if (DeclaredLength(connection) > front._limits.bodyBytes) {
                // The handler still runs for such a request and finds this flag, so the refusal is
                // its answer and not the front's.
                started.request.isBodyTooLarge = true;
                started.isAnsweredEarly = true;
                return front.Answer(connection, started);
            }
            return MHD_YES;
        }
        auto& exchange = *static_cast<Exchange*>(*state);
        if (exchange.isAnsweredEarly) {
            *uploadSize = 0;
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            // Checked as a piece arrives: one that comes 121 seconds after the start closes the
            // connection without a response.
            if (std::chrono::steady_clock::now() - exchange.begun > kBodyDeadline) return MHD_NO;
            auto& request = exchange.request;
            // Catches bodies that declared no length. With a limit of 1048576, a piece of 60000
            // bytes after 1000000 makes 1060000 and drops the body; exactly 1048576 is still kept.
            if (request.body.size() + *uploadSize > front._limits.bodyBytes) {
                request.isBodyTooLarge = true;
                request.body.clear();
            }
            // The flag decides and not the size, because the cleared body would seem to have room
            // again for later pieces.
            if (!request.isBodyTooLarge) request.body.append(upload, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
        return front.Answer(connection, exchange);
    }

    MHD_Result Answer(MHD_Connection* connection, Exchange& exchange) {
        // Second visit, after the resume: the handler has run already and only the response is to
        // be fetched.
        if (exchange.deferred) {
            return Queue(connection, Guarded([&] { return exchange.deferred->Finish(); }));
        }
        ReadHeaders(connection, exchange.request);
        // Qualified, because inside this class the plain name means the method.
        std::optional<server::Answer> answer;
        try {
            // An exception must not travel on through the C library that called us, so it is
            // logged and becomes a plain 500.
            answer = _handler(exchange.request);
        } catch (const std::exception& error) {
            spdlog::error("{} {}: {}", exchange.request.method, exchange.request.path, error.what());
            return Queue(connection, ServerFault());
        }
        if (auto* response = std::get_if<Response>(&*answer)) return Queue(connection, std::move(*response));

        // Both are stored before Begin: the visit after the resume looks for the answer here, and
        // OnCompleted for the waker.
        exchange.deferred = std::move(std::get<std::unique_ptr<DeferredAnswer>>(*answer));
        exchange.waker = std::make_shared<ConnectionWaker>(connection);
        // While the server stops, waking first makes Park fail below, so the answer is finished at
        // once.
        if (!RegisterParked(exchange.waker)) exchange.waker->Wake();
        try {
            exchange.deferred->Begin(exchange.waker);
        } catch (const std::exception& error) {
            spdlog::error("{} {}: {}", exchange.request.method, exchange.request.path, error.what());
            // A failed Begin may have left nobody to wake the connection, so it is woken here and
            // goes straight to Finish.
            exchange.waker->Wake();
        }
        // Returning MHD_YES without a queued response is right only because the connection is
        // suspended now.
        if (exchange.waker->Park()) return MHD_YES;
        return Queue(connection, Guarded([&] { return exchange.deferred->Finish(); }));
    }

    template <typename Work>
    static Response Guarded(Work&& work) {
        try {
            return work();
        } catch (const std::exception& error) {
            spdlog::error("a deferred answer failed: {}", error.what());
            return ServerFault();
        }
    }

    // Until its request completes, so that a stop waits for the answer to be sent. False once the server is
    // stopping: the caller then answers at once.
    bool RegisterParked(const std::shared_ptr<ConnectionWaker>& waker) {
        std::lock_guard lock(_parkedMutex);
        if (_isStopping) return false;
        _parked.insert(waker);
        return true;
    }

    void Unpark(const std::shared_ptr<ConnectionWaker>& waker) {
        std::lock_guard lock(_parkedMutex);
        // Erasing a waker that was refused by RegisterParked changes nothing.
        _parked.erase(waker);
        if (_parked.empty()) _allUnparked.notify_all();
    }

    static std::uint64_t DeclaredLength(MHD_Connection* connection) {
        const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
        // A missing length counts as 0 and is left to the count in OnAccess. A number too large
        // for the type becomes its maximum and is refused.
        return length ? std::strtoull(length, nullptr, 10) : 0;
    }

    static void ReadHeaders(MHD_Connection* connection, Request& request) {
        MHD_get_connection_values(
            connection, MHD_HEADER_KIND,
            [](void* target, MHD_ValueKind, const char* name, const char* value) {
                // Lower case here is what lets Request::Header compare names exactly. Of a
                // repeated header the last value stays.
                static_cast<Request*>(target)->headers[text::Lower(name)] = value ? value : "";
                return MHD_YES;
            },
            &request);
        MHD_get_connection_values(
            connection, MHD_GET_ARGUMENT_KIND,
            [](void* target, MHD_ValueKind, const char* name, const char* value) {
                // KeepEscaped stops the library from decoding, so names and values are decoded
                // here, once.
                static_cast<Request*>(target)->query[text::UrlUnescape(name)] = value ? text::UrlUnescape(value) : "";
                return MHD_YES;
            },
            &request);
    }

    static MHD_Result Queue(MHD_Connection* connection, Response response) {
        ResponseHandle handle;
        if (response.file) {
            // The library closes the descriptor along with the response, so UniqueFd has to let go
            // of it.
            handle.reset(MHD_create_response_from_fd64(response.file->size, response.file->fd.Release()));
        } else {
            // Copied, since the body dies with this function while the sending goes on after it.
            handle.reset(
                MHD_create_response_from_buffer(response.body.size(), response.body.data(), MHD_RESPMEM_MUST_COPY));
        }
        if (!handle) return MHD_NO;
        MHD_add_response_header(handle.get(), MHD_HTTP_HEADER_CONTENT_TYPE, response.contentType.c_str());
        for (const auto& [name, value] : response.headers) {
            MHD_add_response_header(handle.get(), name.c_str(), value.c_str());
        }
        // The queue holds its own reference, so the handle may drop ours on return.
        return MHD_queue_response(connection, static_cast<unsigned>(response.status), handle.get());
    }

    static void OnCompleted(void* self, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
        // Also runs when the client goes away early, so a parked waker leaves the set then too.
        // The state is null if OnAccess was not reached.
        std::unique_ptr<Exchange> exchange(static_cast<Exchange*>(*state));
        *state = nullptr;
        if (exchange && exchange->waker) static_cast<Front*>(self)->Unpark(exchange->waker);
    }

    // Paths are split into keys before they are decoded, so that an escaped "/" stays inside its key.
    static size_t KeepEscaped(void*, MHD_Connection*, char* text) { return std::strlen(text); }

    static void OnLog(void*, const char* format, va_list arguments) {
        char line[512];
        // A message longer than 511 characters is cut.
        std::vsnprintf(line, sizeof line, format, arguments);
        spdlog::warn("http: {}", text::Trim(line));
    }

    Limits _limits;
    Handler _handler;
    std::mutex _parkedMutex;
    std::condition_variable _allUnparked;
    std::set<std::shared_ptr<ConnectionWaker>> _parked;
    bool _isStopping = false;
    // Last, so that it stops before the rest goes.
    std::unique_ptr<MHD_Daemon, DaemonStop> _daemon;
};

HttpServer::HttpServer(const ListenAddress& address, Limits limits, Handler handler)
    : _front(std::make_unique<Front>(address, limits, std::move(handler))) {}

HttpServer::~HttpServer() = default;

std::uint16_t HttpServer::Port() const {
    return _front->Port();
}

}  // namespace velmora::server
