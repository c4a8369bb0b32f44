/*
 * Starts the game's server as a child process, learns its address from the first line it prints,
 * and stops or restarts it. Start makes the ServerProcess, whose destructor ends the child with
 * SIGTERM. The pointer running follows the child of the latest ServerProcess, so that
 * StopOwnServer can end it without having the object. OperatorSet works apart from this, in a
 * separate run of the same program.
 */
#include "server_process.h"

#include "programs.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

namespace velmora::drive {
namespace {

const std::filesystem::path kServer = ProgramPath("velmora-server");
constexpr std::string_view kListening = "listening on ";
constexpr int kRestartAttempts = 50;
constexpr useconds_t kRestartPauseMicroseconds = 100000;
// The server of this launch, for a stop that skips the destructors.
ChildProcess* running = nullptr;

}  // namespace

std::unique_ptr<ServerProcess> ServerProcess::Start(const std::filesystem::path& database,
                                                    const std::filesystem::path& content,
                                                    const std::string& loginStrategy, const std::string& listen) {
    auto child = ChildProcess::Start({kServer.string(), "--listen", listen, "--database", database.string(),
                                      "--content", content.string(), "--login-strategy", loginStrategy, "--sandbox"},
                                     ChildOutput::kPiped);
    if (!child) return nullptr;
    const std::optional<std::string> line = child->ReadLine();
    // The server's further output is not read; it goes on into the closed pipe's buffer, and it prints nothing more.
    child->CloseOutput();
    if (!line || !line->starts_with(kListening)) {
        std::fprintf(stderr, "velmora-drive: the server did not start\n");
        return nullptr;
    }
    // What follows "listening on " is the address; when port 0 was asked for, this is how the
    // driver learns the real port.
    auto server = std::make_unique<ServerProcess>(std::move(*child), line->substr(kListening.size()));
    server->_database = database;
    server->_content = content;
    server->_loginStrategy = loginStrategy;
    return server;
}

bool ServerProcess::KillAndRestart() {
    _child.Stop(SIGKILL);
    // Cuts off everything up to "://", leaving host and port, so that the new server asks for the
    // same port and _address stays true.
    const std::string listen = _address.substr(_address.find("://") + 3);
    // The port may stay taken for a moment after the old process is gone.
    for (int attempt = 0; attempt < kRestartAttempts; ++attempt) {
        if (auto again = Start(_database, _content, _loginStrategy, listen)) {
            _child = std::move(again->_child);
            // Start left running pointing into again, whose destructor would clear it; setting it
            // first keeps StopOwnServer working.
            running = &_child;
            return true;
        }
        usleep(kRestartPauseMicroseconds);
    }
    return false;
}

ServerProcess::ServerProcess(ChildProcess child, std::string address)
    : _child(std::move(child)), _address(std::move(address)) {
    running = &_child;
}

ServerProcess::~ServerProcess() {
    // A newer ServerProcess may have taken running over, so it is cleared only while it points
    // here.
    if (running == &_child) running = nullptr;
    _child.Stop(SIGTERM);
}

void StopOwnServer() {
    if (running) running->Stop(SIGTERM);
    running = nullptr;
}

bool OperatorSet(const std::filesystem::path& database, const std::string& path, const std::string& json) {
    return RunProgram({kServer.string(), "--database", database.string(), "--set", path, json});
}

}  // namespace velmora::drive
