/*
 * Runs the web view as a child process and talks to it over two pipes, one JSON object per line:
 * commands go to its standard input, events come from its standard output. ChildHost writes the
 * commands, while a detached thread in ReadEvents() turns events into calls posted to the main
 * thread. The two sides share only the callbacks, which the host owns and the thread holds weakly,
 * so destroying the host silences later events. When the output pipe ends, the thread reaps the
 * child.
 */
#include "platform/system/web_view_child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/system/addresses_for_log.h"
#include "platform/system/file_handles.h"
#include "platform/system/log.h"
#include "platform/system/main_thread.h"
#include "platform/system/web_view_cookie_store.h"
#include "platform/system/web_view_protocol.h"

extern char** environ;

namespace velmora::web_view {
namespace {

// Events are short; a longer line is not one of them.
constexpr std::size_t kLongestEvent = 1 << 20;

std::filesystem::path ProgramPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return self.parent_path() / protocol::kProgram;
}

// A view that has crashed closes its end of the pipe; that must be a failed write, not a signal that ends the game.
bool WriteLine(int descriptor, std::string_view line) {
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // A SIGPIPE raised by write() goes to the writing thread, so blocking it in this thread is
    // enough and leaves the other threads' masks alone.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    bool written = true;
    while (!line.empty()) {
        const ssize_t sent = ::write(descriptor, line.data(), line.size());
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) {
            if (errno == EPIPE) {
                // The failed write has left SIGPIPE pending, and restoring the old mask would
                // deliver it. This takes it off the queue first; the zero timeout keeps the call
                // from waiting.
                const timespec now{};
                sigtimedwait(&pipeSignal, nullptr, &now);
            }
            written = false;
            break;
        }
        // A pipe may take only part of the line, so the loop goes on with what is left.
        line.remove_prefix(static_cast<std::size_t>(sent));
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written;
}

using WeakCallbacks = std::weak_ptr<const Callbacks>;

void PostMessage(const WeakCallbacks& callbacks, std::string text) {
    main_thread::Post([callbacks, text = std::move(text)] {
        // Locked when the call runs, not when it is posted: if the host has gone in between,
        // nothing happens. The lock also keeps the callbacks alive while one of them runs, even if
        // it destroys the host.
        const auto alive = callbacks.lock();
        if (alive && alive->message) alive->message(text);
    });
}

void PostError(const WeakCallbacks& callbacks, std::string text) {
    main_thread::Post([callbacks, text = std::move(text)] {
        const auto alive = callbacks.lock();
        if (alive && alive->error) alive->error(text);
    });
}

void HandleEvent(const WeakCallbacks& callbacks, const std::string& line) {
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object
    // and so ends in the warning below.
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object() || !event.contains(protocol::kEvent) || !event[protocol::kEvent].is_string()) {
        log::Warning("Web view: an event that is not one was ignored");
        return;
    }
    const std::string kind = event[protocol::kEvent];
    const std::string text = event.value(protocol::kText, std::string());
    if (kind == protocol::kMessage) {
        PostMessage(callbacks, text);
    } else if (kind == protocol::kError) {
        PostError(callbacks, text);
    } else if (kind == protocol::kClosed) {
        // The page learns of a closed window through the same callback as its own messages, as the
        // text "close".
        PostMessage(callbacks, "close");
    } else if (kind == protocol::kCookiesCleared) {
        log::Info("Web view: cookies cleared");
    }
}

// Runs on its own until the view ends, and then reaps it: the view may outlive its host while it finishes clearing
// cookies, and the game must not wait for that.
void ReadEvents(int eventsDescriptor, pid_t child, WeakCallbacks callbacks) {
    const FileDescriptor events(eventsDescriptor);
    std::string pending;
    char buffer[4096];
    while (true) {
        const ssize_t got = ::read(events.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        // One read may bring several lines or a piece of one: from "A\nB\nC", A and B are handled
        // and C stays until the rest of it arrives.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            HandleEvent(callbacks, pending.substr(0, end));
        }
        // Only an unfinished line is left at this point, so this bounds what a view that never
        // ends its line can make the game hold.
        if (pending.size() > kLongestEvent) pending.clear();
    }
    int status = 0;
    // Without this wait the ended child would stay behind as a zombie; a signal that interrupts
    // the wait only repeats it.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Expired callbacks mean that the host was destroyed, so the end was asked for and there is no
    // one to tell.
    if (!callbacks.expired()) {
        // The window went away without being asked to: for the page that counts as closed.
        PostError(callbacks, "the web view ended");
        PostMessage(callbacks, "close");
    }
}

class ChildHost final : public Host {
public:
    explicit ChildHost(Callbacks callbacks) : _callbacks(std::make_shared<const Callbacks>(std::move(callbacks))) {}

    // The view reads the end of its input as the end: it finishes a clearing still under way, then goes.
    ~ChildHost() override = default;

    bool Start() {
        const std::string program = ProgramPath().string();
        int input[2];
        int output[2];
        // Close-on-exec keeps the game's own pipe ends out of the child. A view that inherited the
        // writing end of its input would never see that input end.
        if (::pipe2(input, O_CLOEXEC) != 0) return Failed("no pipe", std::strerror(errno));
        const FileDescriptor childInput(input[0]);
        _commands.emplace(input[1]);
        if (::pipe2(output, O_CLOEXEC) != 0) return Failed("no pipe", std::strerror(errno));
        // This copy must close when Start() returns: while the game holds a writing end,
        // ReadEvents() would not see the end of the output after the view has gone.
        const FileDescriptor childOutput(output[1]);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The duplicates made by dup2 do not carry close-on-exec, so they stay open in the view as
        // its standard input and output.
        posix_spawn_file_actions_adddup2(&actions, childInput.Get(), STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, childOutput.Get(), STDOUT_FILENO);
        char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
        pid_t child = 0;
        // posix_spawn() returns the error number itself, which is why the message below is made
        // from failure and not from errno.
        const int failure = ::posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failure != 0) {
            ::close(output[0]);
            return Failed(program, std::strerror(failure));
        }
        // The thread takes over output[0] and the duty to reap the child. It gets no pointer to
        // this host, which may therefore be destroyed first.
        std::thread(ReadEvents, output[0], child, WeakCallbacks(_callbacks)).detach();
        return true;
    }

    void Load(const std::string& url) override {
        log::Info("Web view: loading {}", addresses_for_log::Path(url));
        Send({{protocol::kCommand, protocol::kLoad}, {protocol::kUrl, url}});
    }

    void Place(const Geometry& geometry) override {
        Send({{protocol::kCommand, protocol::kPlace},
              {protocol::kX, geometry.x},
              {protocol::kY, geometry.y},
              {protocol::kWidth, geometry.width},
              {protocol::kHeight, geometry.height}});
    }

    void SetVisible(bool visible) override {
        Send({{protocol::kCommand, visible ? protocol::kShow : protocol::kHide}});
    }

    void ClearCookies() override {
        // With no view to take the command, the stored cookies are removed from here instead.
        if (!_commands) {
            RemoveCookieStore();
            return;
        }
        Send({{protocol::kCommand, protocol::kClearCookies}});
    }

private:
    bool Failed(const std::string& what, const std::string& reason) {
        // Closes the command pipe, if there is one, so that Send() drops later commands and
        // ClearCookies() works on the store directly.
        _commands.reset();
        const std::string text = "the web view cannot start: " + what + ": " + reason;
        log::Error("Web view: {}", text);
        PostError(WeakCallbacks(_callbacks), text);
        return false;
    }

    void Send(const nlohmann::json& command) {
        if (!_commands) return;
        // dump() without indentation writes a line end inside a string as an escape, so the one
        // added here is the only one and marks the end of the command.
        if (!WriteLine(_commands->Get(), command.dump() + "\n")) {
            log::Warning("Web view: the view takes no more commands");
            _commands.reset();
        }
    }

    std::shared_ptr<const Callbacks> _callbacks;
    // None once the view cannot take commands.
    std::optional<FileDescriptor> _commands;
};

}  // namespace

// The host is returned even when the start fails. The caller hears of that through the error
// callback, which is posted and so runs in a later RunPosted(), not during this call.
std::unique_ptr<Host> StartChildHost(Callbacks callbacks) {
    auto host = std::make_unique<ChildHost>(std::move(callbacks));
    host->Start();
    return host;
}

}  // namespace velmora::web_view
