/*
 * Signs users in and out by sending JSON requests to the configured server, and keeps the
 * resulting session in memory and in the device folder. An operation with an outcome to report
 * returns a task at once, and the callback given to the HTTP engine settles it when the answer
 * comes. Operations whose answer describes an account share one path that parses the answer,
 * stores the session and yields the user. Those that act for a signed-in user note the token first
 * and compare it again on the answer, so that a late answer does not disturb a newer session.
 */
#include "platform/services/authentication.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/services/configuration.h"
#include "platform/services/http_engine.h"
#include "platform/services/service_error.h"
#include "platform/services/services.h"
#include "platform/services/session.h"
#include "platform/system/log.h"

namespace velmora::services {
namespace {

constexpr double kRequestTimeoutSeconds = 30;
// Long enough for a server that is starting, short enough not to hold the start of the game.
constexpr double kDependencyTimeoutSeconds = 3;

// The session in memory, read again from the device folder after each Configure.
class SessionStore {
public:
    // Returns a copy, so the caller can use the session after the lock is released.
    std::optional<Session> Current() {
        const std::lock_guard lock(_mutex);
        Refresh();
        return _session;
    }

    void Replace(std::optional<Session> session) {
        const std::lock_guard lock(_mutex);
        // Refreshing first records the present generation. Without it, the next Current would see
        // a new generation and replace this session with whatever the file holds.
        Refresh();
        _session = std::move(session);
        session_file::Store(CurrentSettings().deviceFolder, _session);
    }

private:
    // The caller holds the mutex. When the generation moves on, say from 2 to 3, the session in
    // memory gives way to the one in the newly configured folder, or to none.
    void Refresh() {
        const int generation = configuration::Generation();
        if (generation == _generation) return;
        _generation = generation;
        _session = session_file::Load(CurrentSettings().deviceFolder);
    }

    std::mutex _mutex;
    int _generation = -1;
    std::optional<Session> _session;
};

SessionStore& Sessions() {
    // Built on first use, which the language guarantees to happen once even when several threads
    // arrive together.
    static SessionStore store;
    return store;
}

AuthUser UserOf(const Session& session) {
    return {session.uid, session.email, session.providers};
}

HttpRequest Request(std::string method, std::string_view route, const std::string& token, nlohmann::json body = {}) {
    HttpRequest request{.method = std::move(method),
                        .url = configuration::ServerAddress() + std::string(route),
                        .timeoutSeconds = kRequestTimeoutSeconds};
    // The default body is a JSON null and means a request without content. The braced pairs that
    // callers pass become a JSON object.
    if (!body.is_null()) {
        request.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
        // Text that is not valid UTF-8 gets replacement characters; by default dump would throw on
        // it.
        request.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
    return request;
}

using http_engine::Ask;

TaskError Failed(std::string_view what, const HttpResponse& answer) {
    const TaskError error = ServiceError(answer);
    log::Warning("Authentication: {} failed: {} ({})", what, auth_error::Name(error.code), error.message);
    return error;
}

// The account as the server describes it, with the token of the session that it belongs to.
std::optional<Session> SessionFrom(const std::string& body, std::string token) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in nullopt below. Only the uid is required; the other fields are taken when they have
    // the right type.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains("uid") || !json["uid"].is_string()) return std::nullopt;
    Session session{.uid = json["uid"].get<std::string>(), .token = std::move(token)};
    // A token in the answer replaces the one passed in. A link may therefore go on with the token
    // it was sent with, while a sign-in passes none and depends on the answer.
    if (const auto found = json.find("token"); found != json.end() && found->is_string()) {
        session.token = found->get<std::string>();
    }
    if (const auto found = json.find("email"); found != json.end() && found->is_string()) {
        session.email = found->get<std::string>();
    }
    if (const auto found = json.find("providers"); found != json.end() && found->is_array()) {
        for (const auto& provider : *found) {
            if (provider.is_string()) session.providers.push_back(provider.get<std::string>());
        }
    }
    return session;
}

// An operation whose answer describes the account, which becomes the signed-in session.
Task<AuthUser> AccountOperation(std::string what, HttpRequest request, std::string token) {
    Task<AuthUser> task;
    // The callback holds a copy of the task, through which it settles the one returned to the
    // caller.
    Ask(std::move(request), [task, what = std::move(what), token](const HttpResponse& answer) {
        if (answer.result != HttpResult::kSuccess) return task.Fail(Failed(what, answer));
        auto session = SessionFrom(answer.body, token);
        // An empty token is how the rest of the class recognises that nobody is signed in, so a
        // session without one is refused.
        if (!session || session->token.empty()) {
            log::Warning("Authentication: {} failed: the server's answer is not an account", what);
            return task.Fail({"the server's answer is not an account"});
        }
        // A change of the signed-in user while a link was under way wins over the link's answer.
        const auto current = Sessions().Current();
        // The operation still succeeds with the account it changed, but nothing is stored. If a
        // link was sent with token A and the user of token B has signed in since, B stays.
        // Sign-ins pass an empty token and skip this test, so their answer replaces any session.
        if (!token.empty() && (!current || current->token != token)) return task.Succeed(UserOf(*session));
        Sessions().Replace(*session);
        task.Succeed(UserOf(*session));
    });
    return task;
}

template <class Value>
Task<Value> NobodySignedIn(std::string_view what) {
    log::Warning("Authentication: {} failed: nobody is signed in", what);
    Task<Value> task;
    // The task has already failed when the caller receives it, and no request is sent.
    task.Fail({"nobody is signed in", auth_error::kInvalidToken});
    return task;
}

}  // namespace

Authentication& Authentication::Default() {
    static Authentication authentication;
    return authentication;
}

Task<> Authentication::CheckDependencies() {
    Task<> task;
    HttpRequest request = Request("GET", "/time", {});
    request.timeoutSeconds = kDependencyTimeoutSeconds;
    Ask(std::move(request), [task](const HttpResponse& answer) {
        // Any answer from the server will do, even an error status, since it shows that the server
        // can be reached.
        if (answer.result == HttpResult::kConnectionError) return task.Fail(ServiceError(answer));
        task.Succeed();
    });
    return task;
}

std::optional<AuthUser> Authentication::CurrentUser() const {
    const auto session = Sessions().Current();
    if (!session) return std::nullopt;
    return UserOf(*session);
}

std::string Authentication::Token() const {
    const auto session = Sessions().Current();
    return session ? session->token : std::string();
}

Task<AuthUser> Authentication::SignIn(std::string email, std::string password) {
    // Both tokens are empty: the request carries no Authorization header, and the answer becomes
    // the session whoever was signed in before.
    return AccountOperation("sign-in", Request("POST", "/auth/sign-in", {}, {{"email", email}, {"password", password}}),
                            {});
}

Task<AuthUser> Authentication::CreateUser(std::string email, std::string password) {
    return AccountOperation("sign-up", Request("POST", "/auth/sign-up", {}, {{"email", email}, {"password", password}}),
                            {});
}

Task<AuthUser> Authentication::SignInWithGoogle(std::string idToken, std::string accessToken) {
    return AccountOperation("Google sign-in",
                            Request("POST", "/auth/sign-in-google", {},
                                    {{"idToken", std::move(idToken)}, {"accessToken", std::move(accessToken)}}),
                            {});
}

Task<AuthUser> Authentication::LinkEmail(std::string email, std::string password) {
    // Read once, so that the token sent with the request is the same one that the answer is
    // checked against.
    const std::string token = Token();
    if (token.empty()) return NobodySignedIn<AuthUser>("linking an e-mail");
    return AccountOperation("linking an e-mail",
                            Request("POST", "/auth/link", token, {{"email", email}, {"password", password}}), token);
}

Task<AuthUser> Authentication::Unlink(std::string provider) {
    const std::string token = Token();
    if (token.empty()) return NobodySignedIn<AuthUser>("unlinking " + provider);
    return AccountOperation("unlinking " + provider, Request("POST", "/auth/unlink", token, {{"provider", provider}}),
                            token);
}

Task<> Authentication::DeleteUser() {
    const std::string token = Token();
    if (token.empty()) return NobodySignedIn<std::monostate>("deleting the user");
    Task<> task;
    Ask(Request("DELETE", "/auth/user", token), [task, token](const HttpResponse& answer) {
        if (answer.result != HttpResult::kSuccess) return task.Fail(Failed("deleting the user", answer));
        // The session is dropped only if it is still the deleted user's; somebody who signed in
        // during the request stays signed in.
        if (const auto current = Sessions().Current(); current && current->token == token) Sessions().Replace({});
        log::Info("Authentication: the user was deleted");
        task.Succeed();
    });
    return task;
}

void Authentication::SignOut() {
    // Copied before the session is cleared, because the request below still has to name the token.
    // Without a session there is nothing to tell the server.
    const std::string token = Token();
    if (token.empty()) return;
    Sessions().Replace({});
    log::Info("Authentication: signed out");
    // The server forgets the token too; the device has forgotten it already, whatever the answer.
    http_engine::Launch(Request("POST", "/auth/sign-out", token), {});
}

}  // namespace velmora::services
