// A content server of our own on a free loopback port, for tests: it serves files by path and misbehaves on request,
// the way a real mirror fails: it answers 404, stalls, crawls, cuts a body short, or stops taking connections.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace velmora::testing_support {

// One thread accepts connections and each connection is answered on a thread of its own, so a
// stalled or crawling answer does not hold up the others. The test's thread may change the files
// and read the counts meanwhile, as both go through the mutex.
class FakeMirror {
public:
    // Chosen per path in Serve, so one mirror can answer one file well and another badly.
    enum class Way {
        kServe,
        // Waits before answering, as a far server does.
        kLate,
        // Sends the headers and half the body, then nothing until the client gives up.
        kStall,
        // Sends the body a few bytes at a time, a few hundred bytes a second.
        kCrawl,
        // Announces the whole body, sends half and closes.
        kTruncate,
        // Announces a body larger than any bundle, sends a little, then nothing.
        kHuge,
    };

    static constexpr auto kLateDelay = std::chrono::milliseconds(300);
    // With the pause below this is 32 bytes each 50 ms, at most 640 bytes a second.
    static constexpr std::size_t kCrawlChunk = 32;
    static constexpr auto kCrawlPause = std::chrono::milliseconds(50);

    FakeMirror() {
        _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port stays 0, so that the system picks a free one and parallel test runs do not
        // collide. The loopback address keeps the server unreachable from other machines.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(_listener, 64);
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        // getsockname has replaced the 0 by the port that was picked; it comes in network byte
        // order.
        _port = ntohs(address.sin_port);
        // Started last, because the thread reads the listener at once.
        _acceptor = std::thread([this] { Accept(); });
    }

    // The order matters. The acceptor is joined first, so that no connection can be added any
    // more; then the listener is closed and the remaining connections are joined. They see
    // `_stopping` in their wait loops and end early.
    ~FakeMirror() {
        _stopping = true;
        if (_acceptor.joinable()) _acceptor.join();
        Refuse();
        std::vector<std::thread> connections;
        {
            const std::lock_guard lock(_mutex);
            // The threads are moved out under the lock and joined without it: Answer takes the
            // same mutex, so joining while holding it could wait forever.
            connections.swap(_connections);
        }
        for (std::thread& connection : connections) connection.join();
    }

    FakeMirror(const FakeMirror&) = delete;
    FakeMirror& operator=(const FakeMirror&) = delete;

    // Built from the stored port, so it stays the same after Refuse.
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port); }

    // `path` as requested, such as "/content/Work/Android/BundlesInfo.txt"; any other path is 404.
    void Serve(std::string path, std::string body, Way way = Way::kServe) {
        const std::lock_guard lock(_mutex);
        // Replaces what was served under this path before. An answer already under way keeps its
        // own copy.
        _files[std::move(path)] = {std::move(body), way};
    }
    void Remove(const std::string& path) {
        const std::lock_guard lock(_mutex);
        _files.erase(path);
    }

    // Closes the listening socket: from now on connections are refused.
    void Refuse() {
        const std::lock_guard lock(_mutex);
        // Leaves -1 behind, so that a second call, such as the one in the destructor, does not
        // close the descriptor again. Accept takes -1 as its sign to end.
        if (_listener >= 0) ::close(std::exchange(_listener, -1));
    }

    // Requests that got a 404 count too, and a path never asked for gives 0.
    int Requests(const std::string& path) const {
        const std::lock_guard lock(_mutex);
        const auto found = _requests.find(path);
        return found == _requests.end() ? 0 : found->second;
    }
    int AllRequests() const {
        const std::lock_guard lock(_mutex);
        int count = 0;
        for (const auto& [path, requests] : _requests) count += requests;
        return count;
    }

private:
    struct File {
        std::string body;
        Way way = Way::kServe;
    };

    void Accept() {
        while (!_stopping) {
            int listener = -1;
            {
                // The lock is held just for the copy, not during the poll, so that Serve and
                // Refuse need not wait for a client.
                const std::lock_guard lock(_mutex);
                listener = _listener;
            }
            if (listener < 0) return;
            pollfd entry{listener, POLLIN, 0};
            // The short timeout brings the loop back to `_stopping` and to the listener about each
            // 20 ms, even when nobody connects.
            if (::poll(&entry, 1, 20) <= 0) continue;
            const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            const std::lock_guard lock(_mutex);
            // The new thread owns the descriptor and closes it once Answer returns, whichever way
            // that was. Finished threads stay in the vector until the destructor joins them.
            _connections.emplace_back([this, connection] {
                Answer(connection);
                ::close(connection);
            });
        }
    }

    // Waits for up to `time`; false once the mirror stops or the client has closed the connection.
    bool Idle(int connection, std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (!_stopping) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return true;
            pollfd entry{connection, POLLIN, 0};
            // Waits in slices of at most 20 ms, so that a stop of the mirror is noticed during a
            // long pause.
            if (::poll(&entry, 1, static_cast<int>(std::min<long>(left.count(), 20))) > 0) {
                char byte = 0;
                // A readable socket means either stray bytes, of which one is read and dropped, or
                // the end of the connection, which recv reports as 0 or an error.
                if (::recv(connection, &byte, 1, MSG_DONTWAIT) <= 0) return false;
            }
        }
        return false;
    }

    static bool Send(int connection, std::string_view bytes) {
        while (!bytes.empty()) {
            // A client that gives up midway is normal here. Without MSG_NOSIGNAL, writing to its
            // closed connection would raise SIGPIPE and end the test process.
            const ssize_t sent = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            // send may take just part of the bytes, so the rest goes into the next round.
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    // `length` is what is announced, not what is sent; the misbehaving ways rely on the
    // difference. Any status but 200 is worded as "Not Found".
    static std::string Headers(int status, std::uint64_t length) {
        return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") +
               "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(length) +
               "\r\nConnection: close\r\n\r\n";
    }

    void Answer(int connection) {
        std::string request;
        char buffer[2048];
        // Reads up to the blank line that ends the headers. A request may arrive in several
        // pieces, so they are gathered before anything is parsed.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd entry{connection, POLLIN, 0};
            if (_stopping) return;
            if (::poll(&entry, 1, 20) <= 0) continue;
            const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
            if (received <= 0) return;
            request.append(buffer, static_cast<std::size_t>(received));
        }
        // The path stands between the first two spaces. In "GET /a HTTP/1.1" it begins at 4 and
        // the next space is at 6, which gives "/a".
        const std::size_t pathBegin = request.find(' ') + 1;
        const std::string path = request.substr(pathBegin, request.find(' ', pathBegin) - pathBegin);
        File file;
        bool found = false;
        {
            const std::lock_guard lock(_mutex);
            // Counted before the answer, so a request that is then stalled or cut short is already
            // in the numbers.
            ++_requests[path];
            if (const auto known = _files.find(path); known != _files.end()) {
                // Copied, so that the slow sending below runs without the lock and Remove cannot
                // take the body away from it.
                file = known->second;
                found = true;
            }
        }
        if (!found) {
            // The 9 is the length of "not found".
            Send(connection, Headers(404, 9) + "not found");
            return;
        }
        const std::string_view body = file.body;
        const std::string_view half = body.substr(0, body.size() / 2);
        switch (file.way) {
            case Way::kServe:
                Send(connection, Headers(200, body.size()) + file.body);
                break;
            case Way::kLate:
                if (Idle(connection, kLateDelay)) Send(connection, Headers(200, body.size()) + file.body);
                break;
            case Way::kStall:
                // After half the body the connection stays open and silent. The loop ends when the
                // client closes it or the mirror stops.
                if (Send(connection, Headers(200, body.size())) && Send(connection, half)) {
                    while (Idle(connection, std::chrono::milliseconds(100))) {
                    }
                }
                break;
            case Way::kCrawl:
                if (!Send(connection, Headers(200, body.size()))) break;
                for (std::size_t at = 0; at < body.size(); at += kCrawlChunk) {
                    // The break leaves the loop over the chunks. substr shortens the last chunk
                    // when the body is no multiple of 32.
                    if (!Send(connection, body.substr(at, kCrawlChunk)) || !Idle(connection, kCrawlPause)) break;
                }
                break;
            case Way::kTruncate:
                Send(connection, Headers(200, body.size()));
                // Returning now closes the connection with half of the announced bytes missing.
                Send(connection, half);
                break;
            case Way::kHuge:
                // Announces 2 to the 40th bytes, one tebibyte, whatever the body holds.
                if (Send(connection, Headers(200, std::uint64_t{1} << 40)) && Send(connection, half)) {
                    while (Idle(connection, std::chrono::milliseconds(100))) {
                    }
                }
                break;
        }
    }

    int _listener = -1;
    int _port = 0;
    // Atomic because the threads read it in their loops without taking the mutex.
    std::atomic<bool> _stopping = false;
    std::thread _acceptor;
    // Guards the listener, the files, the request counts and the list of connections. Mutable so
    // that the const counters can lock it.
    mutable std::mutex _mutex;
    std::map<std::string, File> _files;
    std::map<std::string, int> _requests;
    std::vector<std::thread> _connections;
};

}  // namespace velmora::testing_support
