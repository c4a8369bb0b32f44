// A payment service of our own on a free loopback port: it keeps every request it is sent and answers each with what
// the test's responder says, so that a test can play any answer, in any order, for any idempotence key.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace velmora::testing_support {

// One thread accepts connections and each connection is served on a thread of its own. These
// threads hold `this`, so the object cannot be copied, and its destructor waits for them all.
class FakePaymentService {
public:
    struct Request {
        std::string path;
        std::string key;            // the "Idempotence-Key" header
        std::string authorization;  // the "Authorization" header
        std::string contentType;
        std::string body;
    };
    struct Answer {
        int status = 200;
        std::string body;
    };
    using Responder = std::function<Answer(const Request&)>;

    FakePaymentService() {
        _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed address leaves the port at 0, which makes bind choose a free one; getsockname
        // then reads the choice back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(_listener, 64);
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started last, because the thread uses the listener at once.
        _acceptor = std::thread([this] { Accept(); });
    }
    ~FakePaymentService() {
        // The flag ends the loops at their next poll timeout. The acceptor is joined first, so
        // that no connection can be added afterwards and nothing polls the listener when it is
        // closed.
        _stopping = true;
        if (_acceptor.joinable()) _acceptor.join();
        ::close(_listener);
        std::vector<std::thread> connections;
        {
            // The threads are taken out under the lock but joined without it: one that is still
            // serving needs the same mutex to record its request, and would otherwise never
            // finish.
            const std::lock_guard lock(_mutex);
            connections.swap(_connections);
        }
        for (std::thread& connection : connections) connection.join();
    }
    FakePaymentService(const FakePaymentService&) = delete;
    FakePaymentService& operator=(const FakePaymentService&) = delete;

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(_port) + "/api"; }

    // May be called while requests arrive; each request uses the responder in place when it has
    // been read completely.
    void Respond(Responder responder) {
        const std::lock_guard lock(_mutex);
        _responder = std::move(responder);
    }
    // Returns a copy, so the caller can go through it while more requests come in.
    std::vector<Request> Requests() const {
        const std::lock_guard lock(_mutex);
        return _requests;
    }
    // Matches the end of the path, so the "/api" prefix can be left out.
    int Count(std::string_view pathEnd) const {
        int count = 0;
        for (const Request& request : Requests()) count += request.path.ends_with(pathEnd) ? 1 : 0;
        return count;
    }

private:
    void Accept() {
        while (!_stopping) {
            pollfd entry{_listener, POLLIN, 0};
            // The 20 ms timeout bounds how long a stop goes unnoticed.
            if (::poll(&entry, 1, 20) <= 0) continue;
            const int connection = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            const std::lock_guard lock(_mutex);
            _connections.emplace_back([this, connection] {
                Serve(connection);
                ::close(connection);
            });
        }
    }

    // `name` must be given in lower case, since only the searched copy of the head is lowered; the
    // value is cut from the original and keeps its case. The leading line break ties the match to
    // the start of a line.
    static std::string Header(const std::string& head, std::string_view name) {
        std::string lower = head;
        for (char& character : lower)
            character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
        const std::string wanted = "\r\n" + std::string(name) + ":";
        const std::size_t at = lower.find(wanted);
        if (at == std::string::npos) return {};
        std::size_t begin = at + wanted.size();
        while (begin < head.size() && head[begin] == ' ') ++begin;
        // The last header has no line break after it, as the head is cut before the blank line;
        // the count is then huge and substr stops at the end.
        return head.substr(begin, head.find("\r\n", begin) - begin);
    }

    void Serve(int connection) {
        std::string data;
        char buffer[4096];
        std::size_t headEnd = std::string::npos;
        std::size_t length = 0;
        while (!_stopping) {
            // Searches all the data so far, because the blank line may arrive split over two
            // reads.
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                const std::string size = Header(data.substr(0, headEnd), "content-length");
                length = size.empty() ? 0 : std::stoul(size);
            }
            // The 4 is the blank line's "\r\n\r\n": with the head ending at 120 and a body of 30,
            // 154 bytes are needed.
            if (headEnd != std::string::npos && data.size() >= headEnd + 4 + length) break;
            pollfd entry{connection, POLLIN, 0};
            if (::poll(&entry, 1, 20) <= 0) continue;
            const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
            if (received <= 0) return;
            data.append(buffer, static_cast<std::size_t>(received));
        }
        if (headEnd == std::string::npos) return;
        const std::string head = data.substr(0, headEnd);
        Request request;
        // In "POST /api/payments HTTP/1.1" the path begins at 5 and ends before the space at 18.
        const std::size_t pathBegin = head.find(' ') + 1;
        request.path = head.substr(pathBegin, head.find(' ', pathBegin) - pathBegin);
        request.key = Header(head, "idempotence-key");
        request.authorization = Header(head, "authorization");
        request.contentType = Header(head, "content-type");
        request.body = data.substr(headEnd + 4, length);
        Responder responder;
        {
            const std::lock_guard lock(_mutex);
            _requests.push_back(request);
            // Copied so that the responder runs without the lock; it may take its time or call
            // Requests() itself.
            responder = _responder;
        }
        const Answer answer = responder ? responder(request) : Answer{404, "{}"};
        const std::string reply =
            "HTTP/1.1 " + std::to_string(answer.status) +
            " Answer\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(answer.body.size()) +
            "\r\nConnection: close\r\n\r\n" + answer.body;
        std::string_view rest = reply;
        while (!rest.empty()) {
            // send may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a client
            // that has gone into an error instead of a signal that would end the test program.
            const ssize_t sent = ::send(connection, rest.data(), rest.size(), MSG_NOSIGNAL);
            if (sent <= 0) return;
            rest.remove_prefix(static_cast<std::size_t>(sent));
        }
    }

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping = false;
    std::thread _acceptor;
    mutable std::mutex _mutex;
    Responder _responder;
    std::vector<Request> _requests;
    std::vector<std::thread> _connections;
};

}  // namespace velmora::testing_support
