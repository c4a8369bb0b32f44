// The real velmora-server, started for one test on a free port of loopback and stopped with it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace velmora::server::testing_support {

// Runs the program to its end with these arguments; its exit status, and what it wrote on standard error.
struct Finished {
    int status = -1;
    std::string errors;
};
Finished RunServerProgram(const std::vector<std::string>& arguments);

class ServerProcess {
public:
    // "--listen 127.0.0.1:0" and `arguments`; returns once the port line was read. With `errorsFile`, what the
    // server writes on standard error goes there.
    explicit ServerProcess(const std::vector<std::string>& arguments, const std::string& errorsFile = "");
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // "http://127.0.0.1:PORT", from the line the server printed; empty when it did not start.
    const std::string& BaseUrl() const { return _baseUrl; }
    // Ends it with SIGKILL: no chance to clean up.
    void Kill();
    // Ends it with SIGTERM; its exit status.
    int Stop();

private:
    int End(int signal);
    pid_t _pid = -1;
    std::string _baseUrl;
};

}  // namespace velmora::server::testing_support
