/*
 * Carries links from a later launch to the one already running. The launch that holds the lock
 * file serves a socket on its own thread, checks who connects, reads one link and queues it with
 * Deliver, so that Activated is raised on the main thread. A later launch uses HandOver to connect
 * and send its link as one line. ListenWhenFree covers the time in between: it keeps trying for
 * the lock until the earlier launch has let go.
 */
#include "platform/system/deep_links.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/system/addresses_for_log.h"
#include "platform/system/file_handles.h"
#include "platform/system/link_socket.h"
#include "platform/system/log.h"
#include "platform/system/main_thread.h"

namespace velmora::deep_links {
namespace {

std::string& TheLaunchAddress() {
    static std::string address;
    return address;
}

// While it lives, the lock says that this launch listens; the system lets go of it when a launch crashes, which
// tells a socket file left behind from one in use.
class SocketListener final : public Listener {
public:
    explicit SocketListener(const std::filesystem::path& folder)
        : _lockPath(link_socket::LockPath(folder)),
          _path(link_socket::SocketPath(folder)),
          _lock(::open(_lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {}

    ~SocketListener() override {
        // The thread runs only if Begin succeeded, and then the pipe exists; after a failed Begin
        // `_wakeWrite` may be empty.
        if (_thread.joinable()) {
            const char stop = 0;
            // One byte wakes the poll in Serve, which otherwise waits without limit. Only an
            // interrupted write is repeated.
            while (::write(_wakeWrite->Get(), &stop, 1) < 0 && errno == EINTR) {
            }
            _thread.join();
        }
        // A launch that did not get the lock has no socket here and leaves the holder's file
        // alone. The holder removes its file while it still has the lock, so it cannot remove the
        // socket of a launch that takes over next.
        if (_socket && _socket->Get() >= 0) ::unlink(_path.c_str());
    }

    // False, with a log line, when another launch listens or no socket can be made.
    bool Begin() {
        if (_lock.Get() < 0) {
            log::Warning("Deep links: cannot open {}: {}", _lockPath.string(), std::strerror(errno));
            return false;
        }
        // Taken without blocking, and before the socket path is touched: only the holder of the
        // lock may make the socket there.
        if (::flock(_lock.Get(), LOCK_EX | LOCK_NB) != 0) {
            // Said once: a launch that waits for the socket asks again every few seconds.
            static std::atomic<bool> told = false;
            if (!told.exchange(true)) log::Info("Deep links: another launch takes them");
            return false;
        }
        _socket.emplace(link_socket::ListenOn(_path));
        if (_socket->Get() < 0) return false;
        int wake[2];
        if (::pipe2(wake, O_CLOEXEC) != 0) {
            log::Warning("Deep links: no pipe to stop the listener with: {}", std::strerror(errno));
            return false;
        }
        _wakeRead.emplace(wake[0]);
        _wakeWrite.emplace(wake[1]);
        // Started last, because Serve reads the socket and the pipe without a lock.
        _thread = std::thread([this] { Serve(); });
        return true;
    }

private:
    void Serve() {
        while (true) {
            pollfd wanted[] = {{_socket->Get(), POLLIN, 0}, {_wakeRead->Get(), POLLIN, 0}};
            if (::poll(wanted, 2, -1) < 0) {
                if (errno == EINTR) continue;
                log::Error("Deep links: the socket cannot be watched: {}", std::strerror(errno));
                return;
            }
            // The stop is looked at first, so a link that arrives at the same moment does not
            // delay the end.
            if (wanted[1].revents != 0) return;
            if (wanted[0].revents != 0) TakeOne();
        }
    }

    void TakeOne() {
        // A failed accept only drops this connection; Serve goes back to waiting.
        const FileDescriptor connection(::accept4(_socket->Get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (connection.Get() < 0) return;
        if (!link_socket::IsSameUser(connection.Get())) {
            log::Warning("Deep links: a link from another user was refused");
            return;
        }
        auto link = link_socket::ReadLink(connection.Get());
        if (!link) {
            // The refused text itself stays out of the log, as it may be anything.
            log::Warning("Deep links: a handed-over line was refused: not one printable link of at most {} characters",
                         link_socket::kLongestLink);
            return;
        }
        log::Info("Deep links: {} handed over by a later launch", addresses_for_log::Link(*link));
        Deliver(std::move(*link));
    }

    std::filesystem::path _lockPath;
    std::filesystem::path _path;
    // Declared after `_lockPath`, which it is opened with, and before `_socket`: members go in
    // reverse order, so the socket is closed before the lock is let go.
    FileDescriptor _lock;
    std::optional<FileDescriptor> _socket;
    std::optional<FileDescriptor> _wakeRead;
    std::optional<FileDescriptor> _wakeWrite;
    std::thread _thread;
};

}  // namespace

const std::string& LaunchAddress() {
    return TheLaunchAddress();
}

void SetLaunchAddress(std::string url) {
    if (!url.empty()) log::Info("Deep links: launched with {}", addresses_for_log::Link(url));
    TheLaunchAddress() = std::move(url);
}

Event<void(const std::string&)>& Activated() {
    static Event<void(const std::string&)> event;
    return event;
}

void Deliver(std::string url) {
    main_thread::Post([url = std::move(url)] { Activated()(url); });
}

std::unique_ptr<Listener> Listen() {
    const auto folder = link_socket::Folder();
    if (!folder) return nullptr;
    auto listener = std::make_unique<SocketListener>(*folder);
    // A listener that could not begin is destroyed here, which also closes its lock file.
    if (!listener->Begin()) return nullptr;
    return listener;
}

namespace {

// Asks for the socket again every few seconds until the launch that holds it has ended.
class WaitingListener : public Listener {
public:
    WaitingListener() : _thread([this] { Wait(); }) {}
    ~WaitingListener() override {
        {
            std::lock_guard lock(_mutex);
            // Set under the lock, so that Wait cannot miss it between its check and its sleep.
            _stop = true;
        }
        _wake.notify_all();
        // Once the thread has ended nothing else touches `_listener`, which is then destroyed with
        // the other members and stops listening.
        _thread.join();
    }

private:
    static constexpr std::chrono::seconds kRetry{2};

    void Wait() {
        std::unique_lock lock(_mutex);
        while (!_stop) {
            if (_wake.wait_for(lock, kRetry, [this] { return _stop; })) return;
            // Listen opens files and starts a thread, so it runs unlocked and the destructor can
            // set `_stop` meanwhile. A listener won after that is still stored, and goes with this
            // object.
            lock.unlock();
            auto listener = Listen();
            lock.lock();
            if (listener) {
                log::Info("Deep links: the earlier launch has ended; this one takes them now");
                _listener = std::move(listener);
                // The waiting thread is done here; the listener it stored serves links on a thread
                // of its own.
                return;
            }
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stop = false;
    std::unique_ptr<Listener> _listener;
    // Declared last, so that the mutex, the condition and the flag exist before Wait starts to use
    // them.
    std::thread _thread;
};

}  // namespace

std::unique_ptr<Listener> ListenWhenFree() {
    if (auto listener = Listen()) return listener;
    // Listen gives null both for a lock held elsewhere and for a failure. Without a folder no
    // later try is made; in every other case the waiting listener keeps asking.
    if (!link_socket::Folder()) return nullptr;
    return std::make_unique<WaitingListener>();
}

// True tells the caller that a running game was found and the link is dealt with, even when the
// link was not acceptable; false covers no listener, another user's socket and a failed send.
bool HandOver(const std::string& url) {
    const auto folder = link_socket::Folder();
    if (!folder) return false;
    const FileDescriptor connection(link_socket::Connect(link_socket::SocketPath(*folder)));
    // The folder is this user's alone, but a link carries a code: it goes to no one else.
    if (connection.Get() < 0 || !link_socket::IsSameUser(connection.Get())) return false;
    // The running game would refuse it; this launch ends all the same, since one game is running already.
    if (!link_socket::IsAcceptableLink(url)) {
        log::Warning("Deep links: the link is not one printable line of at most {} characters; not handed over",
                     link_socket::kLongestLink);
        return true;
    }
    // The line break marks the end of the link for the reader.
    const std::string message = url + "\n";
    std::string_view line = message;
    while (!line.empty()) {
        // MSG_NOSIGNAL turns a connection closed by the other side into an error here, where
        // SIGPIPE would end the process. A send may take only part of the line, and the loop sends
        // the rest.
        const ssize_t sent = ::send(connection.Get(), line.data(), line.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) {
            log::Warning("Deep links: {} could not be handed over: {}", addresses_for_log::Link(url),
                         std::strerror(errno));
            return false;
        }
        line.remove_prefix(static_cast<std::size_t>(sent));
    }
    log::Info("Deep links: {} handed over to the running game", addresses_for_log::Link(url));
    return true;
}

}  // namespace velmora::deep_links
