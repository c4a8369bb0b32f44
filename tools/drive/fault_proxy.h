// A loopback proxy between the game and its server that plays the faults of a network and of a server: it lets
// every request through but one, the Nth database request of the game's queue, which it fails before the server
// sees it, or lets the server apply and then loses the answer, or it cuts the line for a while from that request on,
// or it has the server killed and started again while that request is under way.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velmora::drive {

struct Fault {
    enum class Kind { kFail, kLoseAnswer, kCut, kServerKill };
    Kind kind = Kind::kFail;
    long request = 0;
    // How long the line stays cut, in seconds of real time.
    double seconds = 3;

    // "fail:N", "lose:N", "cut:N:SECONDS" or "server-kill:N"; nothing for anything else.
    static std::optional<Fault> Parse(const std::string& text);
};

class FaultProxy {
public:
    // Listens on a free loopback port and passes requests on to `upstream` (http://host:port); `restartServer` kills
    // the server and starts it again, on the proxy's own thread.
    static std::unique_ptr<FaultProxy> Start(const std::string& upstream, Fault fault,
                                             std::function<void()> restartServer);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    const std::string& Address() const { return _address; }

    // From the moment a fault strikes until the game's queue is answered again: the game then waits in real time,
    // for the line or for its next attempt, and virtual time stands still as it does for a request under way.
    static bool IsSettling();

    struct Shared;

private:
    FaultProxy(std::shared_ptr<Shared> shared, std::string address);

    std::shared_ptr<Shared> _shared;
    std::string _address;
};

}  // namespace velmora::drive
