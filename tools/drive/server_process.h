// The game's server as the driver runs it: a child process on a free loopback port, with its sandbox, its data in
// the home folder, and the content that the game downloads.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "child_process.h"

namespace velmora::drive {

class ServerProcess {
public:
    // Starts the server and waits until it listens; nothing, with the reason printed, when it cannot.
    static std::unique_ptr<ServerProcess> Start(const std::filesystem::path& database,
                                                const std::filesystem::path& content, const std::string& loginStrategy,
                                                const std::string& listen = "127.0.0.1:0");
    ServerProcess(ChildProcess child, std::string address);
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess();

    const std::string& Address() const { return _address; }

    // Kills the server with SIGKILL, as a crash would, and starts it again on the same port and database; false when
    // it does not come back.
    bool KillAndRestart();

private:
    ChildProcess _child;
    std::string _address;
    std::filesystem::path _database;
    std::filesystem::path _content;
    std::string _loginStrategy;
};

// Stops the server that this driver started, if one runs; for a launch that ends at once, with no teardown of its
// own, so that no server outlives its launch.
void StopOwnServer();

// Sets a value as the server's operator does, through its database.
bool OperatorSet(const std::filesystem::path& database, const std::string& path, const std::string& json);

}  // namespace velmora::drive
