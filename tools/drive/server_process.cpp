#include "server_process.h"

#include "programs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

namespace velmora::drive {
namespace {

const std::filesystem::path kServer = ProgramPath("velmora-server");
constexpr std::string_view kListening = "listening on ";
constexpr int kRestartAttempts = 50;
constexpr useconds_t kRestartPauseMicroseconds = 100000;
// The server of this launch, for a stop that skips the destructors.
int running = -1;

}  // namespace

std::unique_ptr<ServerProcess> ServerProcess::Start(const std::filesystem::path& database,
                                                    const std::filesystem::path& content,
                                                    const std::string& loginStrategy, const std::string& listen) {
    int output[2];
    if (pipe(output) != 0) return nullptr;
    const pid_t pid = fork();
    if (pid < 0) return nullptr;
    if (pid == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execl(kServer.c_str(), kServer.c_str(), "--listen", listen.c_str(), "--database", database.c_str(), "--content",
              content.c_str(), "--login-strategy", loginStrategy.c_str(), "--sandbox", static_cast<char*>(nullptr));
        std::perror(kServer.c_str());
        _exit(127);
    }
    close(output[1]);
    FILE* lines = fdopen(output[0], "r");
    char line[256] = {};
    const bool read = lines && std::fgets(line, sizeof line, lines);
    // The server's further output is not read; it goes on into the closed pipe's buffer, and it prints nothing more.
    if (lines) std::fclose(lines);
    const std::string_view text(line, std::strlen(line));
    if (!read || !text.starts_with(kListening)) {
        std::fprintf(stderr, "velmora-drive: the server did not start\n");
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return nullptr;
    }
    std::string address(text.substr(kListening.size()));
    while (!address.empty() && (address.back() == '\n' || address.back() == '\r')) address.pop_back();
    auto server = std::make_unique<ServerProcess>(pid, std::move(address));
    server->_database = database;
    server->_content = content;
    server->_loginStrategy = loginStrategy;
    return server;
}

bool ServerProcess::KillAndRestart() {
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
    running = -1;
    const std::string listen = _address.substr(_address.find("://") + 3);
    // The port may stay taken for a moment after the old process is gone.
    for (int attempt = 0; attempt < kRestartAttempts; ++attempt) {
        if (auto again = Start(_database, _content, _loginStrategy, listen)) {
            _pid = std::exchange(again->_pid, -1);
            running = _pid;
            return true;
        }
        usleep(kRestartPauseMicroseconds);
    }
    _pid = -1;
    return false;
}

ServerProcess::ServerProcess(int pid, std::string address) : _pid(pid), _address(std::move(address)) {
    running = pid;
}

ServerProcess::~ServerProcess() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
    running = -1;
}

void StopOwnServer() {
    if (running <= 0) return;
    kill(running, SIGTERM);
    waitpid(running, nullptr, 0);
    running = -1;
}

bool OperatorSet(const std::filesystem::path& database, const std::string& path, const std::string& json) {
    return RunProgram({kServer.string(), "--database", database.string(), "--set", path, json});
}

}  // namespace velmora::drive
