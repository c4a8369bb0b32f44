#include "server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

extern char** environ;

namespace velmora::server::testing_support {
namespace {

constexpr std::string_view kPortLine = "listening on ";
constexpr int kStartTimeoutMs = 20'000;

// A child with its standard output, and optionally its standard error, on pipes or in a file.
pid_t Spawn(const std::vector<std::string>& arguments, int output[2], int errors[2],
            const std::string& errorsFile = "") {
    std::vector<char*> argv;
    std::string program = VELMORA_SERVER_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (auto& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    if (errors) {
        posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, errors[0]);
    } else if (!errorsFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
    }
    pid_t pid = -1;
    const int failure = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) throw std::runtime_error("cannot start " + program);
    return pid;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
    return text;
}

int ExitStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

Finished RunServerProgram(const std::vector<std::string>& arguments) {
    int output[2];
    int errors[2];
    if (pipe2(output, O_CLOEXEC) != 0 || pipe2(errors, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    const pid_t pid = Spawn(arguments, output, errors);
    close(output[1]);
    close(errors[1]);
    Finished finished;
    finished.errors = ReadAll(errors[0]);
    ReadAll(output[0]);
    close(output[0]);
    close(errors[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    finished.status = ExitStatus(status);
    return finished;
}

ServerProcess::ServerProcess(const std::vector<std::string>& arguments, const std::string& errorsFile) {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    std::vector<std::string> all{"--listen", "127.0.0.1:0"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    _pid = Spawn(all, output, nullptr, errorsFile);
    close(output[1]);

    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{output[0], POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        char buffer[256];
        const ssize_t got = read(output[0], buffer, sizeof buffer);
        if (got <= 0) break;
        line.append(buffer, static_cast<size_t>(got));
    }
    close(output[0]);
    if (line.starts_with(kPortLine) && line.find('\n') != std::string::npos) {
        _baseUrl = line.substr(kPortLine.size(), line.find('\n') - kPortLine.size());
    }
}

ServerProcess::~ServerProcess() {
    Stop();
}

void ServerProcess::Kill() {
    End(SIGKILL);
}

int ServerProcess::Stop() {
    return End(SIGTERM);
}

int ServerProcess::End(int signal) {
    if (_pid < 0) return -1;
    kill(_pid, signal);
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
    return ExitStatus(status);
}

}  // namespace velmora::server::testing_support
