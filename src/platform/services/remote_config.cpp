/*
 * Fetches string values from the server and hands them out by key in two stages. Fetch sets a
 * successful answer aside in the shared state, Activate copies it over the values in use, and
 * GetString reads those alone, so a fetch by itself changes nothing that GetString returns.
 */
#include "platform/services/remote_config.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/services/configuration.h"
#include "platform/services/http_engine.h"
#include "platform/services/service_error.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/main_thread.h"

namespace velmora::services {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// The main thread's alone.
struct State {
    int fetchTimeoutMilliseconds = 60'000;
    int minimumFetchIntervalMilliseconds = 12 * 3600 * 1000;
    // Uptime in seconds at the last successful fetch; empty until then, so the interval cannot
    // hold back the first one.
    std::optional<double> lastFetch;
    std::optional<Values> fetched;
    Values active;
};

State& TheState() {
    static State state;
    return state;
}

// Malformed text parses to a discarded value instead of throwing, and that fails the object test
// too. A value that is not a string is kept as its JSON text: 5 becomes "5" and true becomes
// "true".
std::optional<Values> ValuesOf(const std::string& body) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    Values values;
    for (const auto& [key, value] : json.items()) {
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return values;
}

}  // namespace

RemoteConfig& RemoteConfig::Default() {
    static RemoteConfig config;
    return config;
}

Task<> RemoteConfig::SetSettings(int fetchTimeoutMilliseconds, int minimumFetchIntervalMilliseconds) {
    TheState().fetchTimeoutMilliseconds = fetchTimeoutMilliseconds;
    TheState().minimumFetchIntervalMilliseconds = minimumFetchIntervalMilliseconds;
    Task<> task;
    task.Succeed();
    return task;
}

// With the default interval of 43,200,000 ms, a call 3,600 s after the last success compares
// 3,600,000 and succeeds without a request.
Task<> RemoteConfig::Fetch() {
    Task<> task;
    const State& state = TheState();
    // Values fetched a moment ago are fetched still.
    if (state.lastFetch &&
        (device_clock::Uptime() - *state.lastFetch) * 1000 < state.minimumFetchIntervalMilliseconds) {
        task.Succeed();
        return task;
    }
    const HttpRequest request{.url = configuration::ServerAddress() + "/config",
                              .timeoutSeconds = state.fetchTimeoutMilliseconds / 1000.0};
    http_engine::Launch(request, {.finished = [task](const HttpResponse& answer) {
                            // The state has no lock, so the answer is carried to the main thread
                            // before anything is stored.
                            main_thread::Post([task, answer] {
                                if (answer.result != HttpResult::kSuccess) {
                                    const TaskError error = ServiceError(answer);
                                    log::Warning("Remote configuration: fetching failed: {}", error.message);
                                    return task.Fail(error);
                                }
                                auto values = ValuesOf(answer.body);
                                if (!values) {
                                    log::Warning("Remote configuration: the server's answer is not an object");
                                    return task.Fail({"the server's answer is not an object"});
                                }
                                TheState().fetched = std::move(values);
                                // Set on success alone, so a failed fetch can be tried again at
                                // once.
                                TheState().lastFetch = device_clock::Uptime();
                                task.Succeed();
                            });
                        }});
    return task;
}

Task<bool> RemoteConfig::Activate() {
    State& state = TheState();
    Task<bool> task;
    // Compared before the copy below makes both equal. The fetched values stay, so a second
    // activation with no fetch between gives false.
    const bool changed = state.fetched && *state.fetched != state.active;
    if (state.fetched) state.active = *state.fetched;
    task.Succeed(changed);
    return task;
}

std::string RemoteConfig::GetString(std::string_view key) const {
    const Values& active = TheState().active;
    const auto found = active.find(key);
    return found == active.end() ? std::string() : found->second;
}

}  // namespace velmora::services
