#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

namespace velmora::drive {
namespace {

constexpr int kCannotRun = 127;

}  // namespace

std::optional<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments, ChildOutput output) {
    if (arguments.empty()) return std::nullopt;
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The pipe's ends are closed in every program started later, so that the end of this child's output is seen as
    // soon as it comes.
    int pipeEnds[2] = {-1, -1};
    const bool piped = output == ChildOutput::kPiped;
    if (piped && pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    // What this process has printed comes before anything that the child prints.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (piped) dup2(pipeEnds[1], STDOUT_FILENO);
        // The child holds none of this process's files or sockets: a server killed and started again must not keep
        // the game's own connections open, as a real server's restart would not.
        close_range(3, ~0U, 0);
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(kCannotRun);
    }
    if (!piped) return pid < 0 ? std::nullopt : std::optional(ChildProcess(pid, nullptr));
    close(pipeEnds[1]);
    if (pid < 0) {
        close(pipeEnds[0]);
        return std::nullopt;
    }
    return ChildProcess(pid, fdopen(pipeEnds[0], "r"));
}

ChildProcess::ChildProcess(int pid, FILE* output) : _pid(pid), _output(output) {}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : _pid(std::exchange(other._pid, -1)), _output(std::move(other._output)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        Stop(SIGKILL);
        _pid = std::exchange(other._pid, -1);
        _output = std::move(other._output);
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    Stop(SIGKILL);
}

std::optional<std::string> ChildProcess::ReadLine() {
    if (!_output) return std::nullopt;
    std::string line;
    char part[4096];
    while (std::fgets(part, sizeof part, _output.get())) {
        line += part;
        if (line.back() == '\n') break;
    }
    if (line.empty()) return std::nullopt;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

void ChildProcess::CloseOutput() {
    _output.reset();
}

ChildEnd ChildProcess::Wait() {
    ChildEnd end;
    if (_pid <= 0) return end;
    int status = 0;
    rusage usage{};
    wait4(std::exchange(_pid, -1), &status, 0, &usage);
    // Linux gives the peak resident set in kilobytes.
    end.peakKilobytes = usage.ru_maxrss;
    end.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return end;
}

void ChildProcess::Stop(int signal) {
    if (_pid <= 0) return;
    kill(_pid, signal);
    waitpid(std::exchange(_pid, -1), nullptr, 0);
}

}  // namespace velmora::drive
