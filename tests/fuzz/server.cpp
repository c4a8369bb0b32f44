// One request to the server's routes, as the HTTP front hands it over: the first line "METHOD PATH?QUERY", then
// "name: value" header lines up to an empty line, then the body. "TOKEN" anywhere stands for the token of an account
// that exists, and "UID" for its id, so that signed-in routes and the player's own node are reached too.
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "server/accounts.h"
#include "server/change_waiters.h"
#include "server/game_pages.h"
#include "server/google_id_tokens.h"
#include "server/mailer.h"
#include "server/password_resets.h"
#include "server/routes.h"
#include "server/server_clock.h"
#include "server/sql_store.h"
#include "server/tree_store.h"

namespace {

using namespace velmora::server;

// Members are built in the order of declaration and later ones take references to earlier ones, so
// the order matters. One instance serves all inputs of a process: what one request stores, the
// next one finds.
struct Server {
    // The process id keeps fuzzing processes that run side by side out of each other's database.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmora-fuzz-" + std::to_string(getpid()));
    // The comma expression creates the folder before its value, the database path, is used to open
    // the file.
    SqlStore sql{(std::filesystem::create_directories(folder), (folder / "db.sqlite").string()), 2};
    ServerClock clock;
    ChangeWaiters waiters;
    TreeStore tree{sql, &waiters};
    Accounts accounts{sql, clock};
    PasswordResets resets{sql, clock};
    Mailer mailer{MailSettings{.from = "fuzz@localhost", .outbox = folder / "outbox"}};
    // Nothing listens at the issuer: its keys are never fetched.
    GoogleIdTokens googleIdTokens{"http://127.0.0.1:9", "client", clock};
    GamePages pages{GamePageSettings{.vkClientId = "1",
                                     .vkLinkHost = "vk.localhost",
                                     .accountMailDomain = "localhost",
                                     .webAddress = "http://127.0.0.1:9"},
                    resets, mailer};
    // With a timeout of zero, a request that waits for changes does not hold up the run.
    Routes routes{accounts,
                  tree,
                  waiters,
                  clock,
                  RouteServices{.googleIdTokens = &googleIdTokens, .pages = &pages},
                  RouteSettings{.loginStrategy = "email_phone_first", .waitTimeout = std::chrono::milliseconds(0)}};
    SignedIn player = accounts.SignUp("player@example.org", "password-of-the-player");

    ~Server() { std::filesystem::remove_all(folder); }
};

Server& TheServer() {
    // Built on the first input, after LLVMFuzzerInitialize has silenced the log, and destroyed at
    // a normal exit.
    static Server server;
    return server;
}

std::string WithPlayer(std::string_view text, const SignedIn& player) {
    std::string out(text);
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"TOKEN", player.token},
                                      std::pair<std::string, std::string>{"UID", player.account.uid}}) {
        // The search goes on behind the inserted value: a mark at 5 replaced by ten characters
        // continues at 15. A value that contains its own mark thus cannot loop forever.
        for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    }
    return out;
}

Request ReadRequest(std::string_view rest) {
    Request request;
    // "GET /a?b=c&d" gives the method GET, the path /a, and a query with b as "c" and d as empty.
    std::string_view target = velmora::fuzz::TakeUntil(rest, '\n');
    request.method = velmora::fuzz::TakeUntil(target, ' ');
    request.path = velmora::fuzz::TakeUntil(target, '?');
    while (!target.empty()) {
        std::string_view value = velmora::fuzz::TakeUntil(target, '&');
        const std::string_view name = velmora::fuzz::TakeUntil(value, '=');
        request.query.emplace(name, value);
    }
    while (!rest.empty()) {
        std::string_view value = velmora::fuzz::TakeUntil(rest, '\n');
        // TakeUntil has already removed the empty line, so what is left is the body. Without such
        // a line the body is empty.
        if (value.empty()) break;
        std::string name(velmora::fuzz::TakeUntil(value, ':'));
        // The cast matters because tolower is undefined for negative char values, which arbitrary
        // bytes can produce.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Drops a single space; further ones stay part of the value.
        if (value.starts_with(' ')) value.remove_prefix(1);
        request.headers.emplace(std::move(name), value);
    }
    request.body = rest;
    return request;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Server& server = TheServer();
    const Request request = ReadRequest(WithPlayer(velmora::fuzz::Text(data, size), server.player));
    Answer answer = server.routes.Handle(request);
    // Begins and finishes a deferred answer at once with a waker that does nothing, so both steps
    // run without a wait.
    if (auto* deferred = std::get_if<std::unique_ptr<DeferredAnswer>>(&answer)) {
        struct NoWaker : Waker {
            void Wake() override {}
        };
        (*deferred)->Begin(std::make_shared<NoWaker>());
        (void)(*deferred)->Finish();
    }
    return 0;
}
