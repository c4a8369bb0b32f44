/*
 * Accepts connections on a loopback port and gives each one its own detached thread, which reads a
 * single request, passes it on over a fresh upstream connection and copies the whole answer back.
 * Database requests are numbered as they arrive, and the one whose number matches the fault takes
 * that fault's branch in Serve. The threads work on one Shared object, where the count is atomic
 * and the end of a cut lies under a mutex, while a process-wide flag records that a fault has
 * struck and the queue is not yet answered.
 */
#include "fault_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/system/file_handles.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace velmora::drive {

// Start fills the upstream, the fault and the callback before the acceptor thread exists, and
// Serve only reads them, so they need no lock.
struct FaultProxy::Shared {
    int listener = -1;
    std::string upstreamHost;
    int upstreamPort = 0;
    Fault fault;
    std::function<void()> restartServer;
    std::atomic<long> databaseRequests = 0;
    std::mutex cutMutex;
    // Guarded by cutMutex. It starts at the clock's epoch, which has passed, so no request waits
    // before a cut strikes.
    std::chrono::steady_clock::time_point cutUntil;
    std::atomic<bool> stopping = false;
    std::thread acceptor;
};

namespace {

using Clock = std::chrono::steady_clock;

// Kept outside Shared because IsSettling is static and is asked without a proxy at hand.
std::atomic<bool> settling = false;

// send may take only part of the data, so the loop goes on from what was accepted. MSG_NOSIGNAL
// turns a connection closed by the peer into a plain failure instead of a SIGPIPE, which would end
// the process.
bool SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// One request as the client sent it, with its header asking the server to close the connection once it answered, so
// that every answer ends where the upstream connection does.
std::optional<std::string> ReadRequest(int fd, std::string& head) {
    std::string data;
    char buffer[16384];
    std::size_t end = std::string::npos;
    // The whole buffer is searched again after each read, so a blank line split over two reads is
    // still found.
    while ((end = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return std::nullopt;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    head = data.substr(0, end);
    // Stays 0 when the header gives no length or one that does not parse; the request then has no
    // body.
    std::size_t length = 0;
    for (const std::string& line : text::Split(head, '\n')) {
        const std::string lower = text::Lower(text::Trim(line));
        if (lower.starts_with("content-length:"))
            length = static_cast<std::size_t>(text::ToInt(text::Trim(lower.substr(15))).value_or(0));
    }
    // The first reads may already hold part of the body. With a header of 100 bytes and a length
    // of 20, 124 bytes are needed, the 4 being the blank line's.
    while (data.size() < end + 4 + length) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return std::nullopt;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    std::string rewritten;
    for (const std::string& line : text::Split(head, '\n')) {
        const std::string lower = text::Lower(text::Trim(line));
        // The client's own wish is dropped, so that the line added at the end is the only one the
        // server sees.
        if (lower.starts_with("connection:")) continue;
        rewritten += text::Trim(line) + "\r\n";
    }
    return rewritten + "Connection: close\r\n\r\n" + data.substr(end + 4, length);
}

// Reads until the server closes the connection, so the answer's own length is never parsed; this
// relies on the header that ReadRequest rewrote. The host must be a numeric IPv4 address, as
// inet_pton looks up no names. An answer without a single byte counts as none.
std::optional<std::string> Exchange(const FaultProxy::Shared& shared, const std::string& request) {
    const FileDescriptor upstream(socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(shared.upstreamPort));
    inet_pton(AF_INET, shared.upstreamHost.c_str(), &address.sin_addr);
    if (connect(upstream.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return std::nullopt;
    if (!SendAll(upstream.Get(), request)) return std::nullopt;
    std::string answer;
    char buffer[16384];
    while (true) {
        const ssize_t n = recv(upstream.Get(), buffer, sizeof buffer, 0);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    if (answer.empty()) return std::nullopt;
    return answer;
}

// The requests of the game's database queue: batches of writes and reads, but not the waits of its listeners.
bool IsDatabaseRequest(const std::string& head) {
    const std::string first = head.substr(0, head.find('\r'));
    const auto words = text::Split(first, ' ');
    if (words.size() < 2) return false;
    const std::string& target = words[1];
    // The three forms keep out a path that merely begins alike, such as /dbx.
    if (!(target == "/db" || target.starts_with("/db/") || target.starts_with("/db?"))) return false;
    return target.find("after=") == std::string::npos;
}

void Serve(std::shared_ptr<FaultProxy::Shared> shared, int fd) {
    const FileDescriptor client(fd);
    std::string head;
    const auto request = ReadRequest(client.Get(), head);
    if (!request) return;
    const Fault& fault = shared->fault;
    // The count rises only for database requests, since && stops before it for others. Each gets a
    // number of its own, so with "fail:3" exactly the third is struck, even when several threads
    // arrive together.
    const bool struck = IsDatabaseRequest(head) && ++shared->databaseRequests == fault.request;
    if (struck) {
        // Set before the fault is played, so that IsSettling already holds when the client finds
        // its connection without an answer.
        settling = true;
        std::fprintf(stderr, "velmora-drive: the fault strikes database request %ld\n", fault.request);
    }
    if (struck && fault.kind == Fault::Kind::kFail) return;
    Clock::time_point cutUntil;
    {
        // The struck request sets the end of the cut and every request reads it, of whatever kind.
        // The copy lets them sleep without holding the mutex. After "cut:5:3", a request that
        // comes one second into the cut waits the remaining two.
        const std::lock_guard lock(shared->cutMutex);
        if (struck && fault.kind == Fault::Kind::kCut)
            shared->cutUntil = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(fault.seconds));
        cutUntil = shared->cutUntil;
    }
    if (Clock::now() < cutUntil) {
        // A cut line answers nothing: what was sent stays under way until the line is back, and is then lost.
        std::this_thread::sleep_until(cutUntil);
        return;
    }
    if (struck && fault.kind == Fault::Kind::kServerKill) {
        // The request reaches the server, which may or may not apply it before it dies; the answer never comes.
        std::thread([shared, copy = *request] { Exchange(*shared, copy); }).detach();
        // Gives the detached thread, which has its own copy of the request, a moment to send it
        // before the server goes down.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        shared->restartServer();
        return;
    }
    const auto answer = Exchange(*shared, *request);
    // The answer is dropped only after Exchange has received it, so the server has already dealt
    // with the request.
    if (!answer || (struck && fault.kind == Fault::Kind::kLoseAnswer)) return;
    // Only a later database request, answered in full, ends the settling; pages and listeners'
    // waits leave the flag alone.
    if (SendAll(client.Get(), *answer) && !struck && IsDatabaseRequest(head)) settling = false;
}

}  // namespace

std::optional<Fault> Fault::Parse(const std::string& text) {
    const auto words = text::Split(text, ':');
    if (words.size() < 2) return std::nullopt;
    const auto request = text::ToInt(words[1]);
    // Requests are counted from 1, so a fault at 0 could never strike.
    if (!request || *request <= 0) return std::nullopt;
    Fault fault;
    fault.request = *request;
    if (words[0] == "fail") {
        fault.kind = Kind::kFail;
    } else if (words[0] == "lose") {
        fault.kind = Kind::kLoseAnswer;
    } else if (words[0] == "cut") {
        fault.kind = Kind::kCut;
        // "cut:4" keeps the default duration, while "cut:4:0.5" cuts for half a second.
        if (words.size() > 2) {
            const auto seconds = text::ToFloat(words[2]);
            if (!seconds || *seconds < 0) return std::nullopt;
            fault.seconds = *seconds;
        }
    } else if (words[0] == "server-kill") {
        fault.kind = Kind::kServerKill;
    } else {
        return std::nullopt;
    }
    return fault;
}

bool FaultProxy::IsSettling() {
    return settling;
}

std::unique_ptr<FaultProxy> FaultProxy::Start(const std::string& upstream, Fault fault,
                                              std::function<void()> restartServer) {
    auto shared = std::make_shared<Shared>();
    const std::string hostPort = upstream.substr(upstream.find("://") + 3);
    const std::size_t colon = hostPort.rfind(':');
    shared->upstreamHost = hostPort.substr(0, colon);
    shared->upstreamPort = text::ToInt(hostPort.substr(colon + 1)).value_or(0);
    shared->fault = fault;
    shared->restartServer = std::move(restartServer);

    shared->listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0, so the system picks a free one, and getsockname then reads it back for the
    // proxy's address.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(shared->listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(shared->listener, 64) != 0 ||
        getsockname(shared->listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(shared->listener);
        return nullptr;
    }
    const std::string own = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    // Every thread keeps the shared state alive for as long as it runs; the acceptor is joined when the proxy ends.
    shared->acceptor = std::thread([shared] {
        while (!shared->stopping) {
            const int client = accept(shared->listener, nullptr, nullptr);
            // A failed accept leads back to the test of stopping, which is how the destructor gets
            // this loop to end.
            if (client < 0) continue;
            std::thread(Serve, shared, client).detach();
        }
    });
    return std::unique_ptr<FaultProxy>(new FaultProxy(std::move(shared), own));
}

FaultProxy::FaultProxy(std::shared_ptr<Shared> shared, std::string address)
    : _shared(std::move(shared)), _address(std::move(address)) {}

// The flag must be set before shutdown wakes the blocked accept, or the loop would go round again
// and the join would wait. Threads still in Serve are not waited for.
FaultProxy::~FaultProxy() {
    _shared->stopping = true;
    shutdown(_shared->listener, SHUT_RDWR);
    close(_shared->listener);
    if (_shared->acceptor.joinable()) _shared->acceptor.join();
}

}  // namespace velmora::drive
