// The server's routes: accounts under /auth/, the tree under /db, the clock, the remote configuration, the
// content, the game's web pages and, on loopback, the sandbox. A refused request becomes an error answer here; only a
// fault of the server leaves as an exception.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "server/http_message.h"

namespace velmora::server {

class Accounts;
class ApiError;
class ChangeWaiters;
class ContentFolder;
class GamePages;
class GoogleIdTokens;
class Sandbox;
class ServerClock;
class SlowWork;
class TreeStore;

struct RouteSettings {
    std::string loginStrategy;
    // Requests may set the server's clock.
    bool isSandbox = false;
    std::chrono::milliseconds waitTimeout{25'000};
};

// What serves the routes besides the accounts and the tree. `content` and `sandbox` may be null: not served.
struct RouteServices {
    const ContentFolder* content = nullptr;
    GoogleIdTokens* googleIdTokens = nullptr;
    GamePages* pages = nullptr;
    Sandbox* sandbox = nullptr;
    // Where the routes that hash a password run; on the front's thread when null.
    SlowWork* slowWork = nullptr;
};

class Routes {
public:
    Routes(Accounts& accounts, TreeStore& tree, ChangeWaiters& waiters, ServerClock& clock, RouteServices services,
           RouteSettings settings)
        : _accounts(accounts),
          _tree(tree),
          _waiters(waiters),
          _clock(clock),
          _services(services),
          _settings(std::move(settings)) {}

    Answer Handle(const Request& request);

private:
    Answer Answered(const Request& request);
    Answer Route(const Request& request);
    void SetSandboxClock(const Request& request);
    Response Content(const Request& request, std::string_view path) const;

    Response Auth(const Request& request, std::string_view route);
    Response SignInWithGoogle(const Request& request);
    std::string SignedInUid(const Request& request);

    Answer Database(const Request& request, std::string_view path);
    Answer DatabaseNode(const Request& request, const std::string& uid, std::string_view path);
    Response Batch(const Request& request, const std::string& uid);

    Accounts& _accounts;
    TreeStore& _tree;
    ChangeWaiters& _waiters;
    ServerClock& _clock;
    RouteServices _services;
    RouteSettings _settings;
};

Response ErrorAnswer(const ApiError& error);
// Refuses a request whose method the route does not take.
[[noreturn]] void RefuseMethod(const Request& request);

}  // namespace velmora::server
