// velmora-load: N players on loopback, each signed in and saving its line every two seconds for a bounded time,
// spread over one or more running servers; a few sign-ins go on meanwhile. It prints the saves per second, their
// latencies, the errors, whether every acknowledged save is there at the end, and what the bare database commits.

#include <curl/curl.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "bare_commits.h"
#include "http_load.h"

namespace velmora::load {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// A server takes at most 256 connections from one address, so the players leave from several.
constexpr std::size_t kPlayersPerSource = 200;
// Bounds the sign-ups before the run and the reads after it, neither of which is part of the
// measured load.
constexpr std::size_t kSetUpAtOnce = 64;
// Below the player's uid. The saves and the final read both build on it, so the read looks where
// the saves went.
constexpr std::string_view kSlotPath = "Historys/7/SavesProgress/0";

// The defaults ask for 2000 players with one save every 2000 ms each, so 1000 saves per second in
// all.
struct Settings {
    std::vector<std::string> servers;
    std::size_t players = 2000;
    double seconds = 60;
    long long periodMs = 2000;
    // Zero or less turns the sign-ins off.
    double signInsPerSecond = 2;
    std::size_t threads = 8;
    // When empty, the bare commit rate is neither measured nor printed.
    std::string database;
    std::size_t bareConnections = 1;
    double bareSeconds = 5;
};

// `uid` and `token` are empty until SignUp has read them from the server's answer.
struct Account {
    std::string server;
    std::string source;
    std::string email;
    std::string uid;
    std::string token;
};

std::string Source(std::size_t player) {
    return fmt::format("host!127.0.1.{}", 1 + player / kPlayersPerSource);
}

double Ms(microseconds took) {
    return static_cast<double>(took.count()) / 1000.0;
}

// Needs the list in ascending order. Takes the element at the position rounded down, without
// interpolating: for 200 latencies and q = 0.99, 0.99 * 199 is 197.01, so element 197. An empty
// list gives 0.
double Quantile(std::vector<microseconds>& sorted, double q) {
    if (sorted.empty()) return 0;
    const auto at = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1));
    return Ms(sorted[at]);
}

// Lifts the soft limit on open files to the hard one, since each player holds a socket. A failure
// is passed over, and the run goes on with the limit it has.
void RaiseFileLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

// Makes one account per player, dealt to the servers in turn, so `servers` must not be empty. One
// failed sign-up ends the run, since the players are matched to accounts by index later on.
std::vector<Account> SignUp(const Settings& settings) {
    // Part of each address, so that a later run against the same database does not meet the
    // accounts of this one.
    const auto run = std::chrono::system_clock::now().time_since_epoch().count();
    std::vector<Account> accounts;
    std::vector<Exchange> exchanges;
    for (std::size_t i = 0; i < settings.players; ++i) {
        Account account{settings.servers[i % settings.servers.size()],
                        Source(i),
                        fmt::format("load-{}-{}@velmora.test", run, i),
                        {},
                        {}};
        // Built before the account is moved from, as it copies the server and source out of it.
        exchanges.push_back({"POST", account.server + "/auth/sign-up",
                             nlohmann::json{{"email", account.email}, {"password", "load-password"}}.dump(), "",
                             account.source});
        accounts.push_back(std::move(account));
    }
    const auto outcomes = RunAll(exchanges, kSetUpAtOnce);
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        if (outcomes[i].status != 200) {
            throw std::runtime_error(fmt::format("sign-up {} failed: {} {}", i, outcomes[i].status, outcomes[i].body));
        }
        const auto body = nlohmann::json::parse(outcomes[i].body);
        accounts[i].uid = body.at("uid");
        accounts[i].token = body.at("token");
    }
    return accounts;
}

// Both writes go in one request. The first carries the save's number, which LostWrites later reads
// back.
std::string SaveBody(const std::string& uid, std::int64_t line) {
    const std::string slot = uid + "/" + std::string(kSlotPath);
    return nlohmann::json{{"writes",
                           {{{"path", slot + "/CurrentScenarioLine"}, {"value", line}},
                            {{"path", slot + "/SavedAt"}, {"value", {{".sv", "timestamp"}}}}}}}
        .dump();
}

struct SignIns {
    std::vector<microseconds> latencies;
    std::int64_t errors = 0;
};

// Now and then one of the players signs in again, on its own connection, until `stop`.
SignIns SignInMeanwhile(const std::vector<Account>& accounts, double perSecond, const std::atomic<bool>& stop) {
    SignIns signIns;
    if (perSecond <= 0) return signIns;
    // Two sign-ins per second give a pause of 500,000 microseconds.
    const auto pause = std::chrono::duration_cast<microseconds>(std::chrono::duration<double>(1.0 / perSecond));
    auto next = std::chrono::steady_clock::now();
    // The stride scatters the sign-ins over the accounts: with 2000 of them it goes 0, 1919, 1838
    // and so on, and since 7919 and 2000 share no factor, each account has its turn before one
    // comes again.
    for (std::size_t i = 0; !stop.load(); i = (i + 7919) % accounts.size()) {
        std::this_thread::sleep_until(next);
        // Counted from the planned time, not from now, so after a slow sign-in the next ones
        // follow without a pause until the rate is made up.
        next += pause;
        const auto& account = accounts[i];
        // Each call to RunAll makes a new connection, so the connecting is timed too. The address
        // lies outside those of Source, so sign-ins take nothing from the players' share of
        // connections.
        const auto outcome = RunAll({{"POST", account.server + "/auth/sign-in",
                                      nlohmann::json{{"email", account.email}, {"password", "load-password"}}.dump(),
                                      "", "host!127.0.2.1"}},
                                    1)
                                 .front();
        signIns.latencies.push_back(outcome.took);
        if (outcome.status != 200) ++signIns.errors;
    }
    return signIns;
}

// Each player's line as the next server reads it, against its last acknowledged save.
std::int64_t LostWrites(const std::vector<Account>& accounts, const Settings& settings,
                        const std::vector<std::int64_t>& lastSaved) {
    std::vector<Exchange> reads;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        // With two servers, a player who saved on the first is read from the second, so a save
        // counts as kept only if the other server sees it as well. With one server, it is read
        // where it was written.
        const auto& server = settings.servers[(i + 1) % settings.servers.size()];
        reads.push_back({"GET", fmt::format("{}/db/{}/{}/CurrentScenarioLine", server, accounts[i].uid, kSlotPath), "",
                         accounts[i].token, Source(i)});
    }
    const auto outcomes = RunAll(reads, kSetUpAtOnce);
    std::int64_t lost = 0;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        // The answer is compared as JSON text: save 30 must read as 30, and a player with no
        // acknowledged save must read as null. A read that fails counts as lost.
        const std::string expected = lastSaved[i] == 0 ? "null" : std::to_string(lastSaved[i]);
        if (outcomes[i].status != 200 || outcomes[i].body != expected) ++lost;
    }
    return lost;
}

// Signs the players up, measures the bare database, runs the load with the sign-ins beside it,
// then checks the saves and prints. The order matters: the bare rate is taken before the load
// starts, so that neither slows the other, and the check comes after all players have ended.
int Run(const Settings& settings) {
    RaiseFileLimit();
    const auto setUpStart = std::chrono::steady_clock::now();
    const auto accounts = SignUp(settings);
    fmt::print("signed up {} players in {:.1f} s\n", accounts.size(),
               std::chrono::duration<double>(std::chrono::steady_clock::now() - setUpStart).count());

    double bareRate = 0;
    if (!settings.database.empty()) {
        bareRate = BareCommitRate(
            settings.database, settings.bareConnections,
            std::chrono::duration_cast<milliseconds>(std::chrono::duration<double>(settings.bareSeconds)));
    }

    std::vector<Player> players;
    for (const auto& account : accounts) {
        // The uid is captured by value, so the function can be copied into a slice and called from
        // that slice's thread.
        players.push_back({account.server + "/time", account.server + "/db", account.token, account.source,
                           [uid = account.uid](std::int64_t n) { return SaveBody(uid, n); }});
    }
    const milliseconds period(settings.periodMs);
    const auto duration = std::chrono::duration_cast<milliseconds>(std::chrono::duration<double>(settings.seconds));
    std::atomic<bool> stop = false;
    SignIns signIns;
    // Writes `signIns` from its own thread, so nothing here may read it before the join.
    std::thread signing([&] { signIns = SignInMeanwhile(accounts, settings.signInsPerSecond, stop); });

    // The players in slices, each slice on a thread of its own.
    const std::size_t threads = std::clamp<std::size_t>(settings.threads, 1, players.size());
    // One place per thread, made beforehand; each worker writes its own alone, so no lock is
    // needed.
    std::vector<PlayerResults> slices(threads);
    const auto start = std::chrono::steady_clock::now();
    {
        std::vector<std::jthread> workers;
        for (std::size_t t = 0; t < threads; ++t) {
            // `t` is captured by value because the loop goes on changing it while the thread runs.
            workers.emplace_back([&, t] {
                std::vector<Player> slice;
                // With 8 threads, thread 3 gets players 3, 11, 19 and so on. There are never more
                // threads than players, so no slice is empty.
                for (std::size_t i = t; i < players.size(); i += threads) slice.push_back(players[i]);
                slices[t] = RunPlayers(slice, period, duration);
            });
        }
    }
    // Covers the connecting at the start and the wait for the last answers, so it comes out longer
    // than the seconds asked for.
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    stop = true;
    // The sign-in thread looks at `stop` only between sign-ins, so this can wait for one more
    // pause and one more sign-in.
    signing.join();

    std::vector<microseconds> latencies;
    std::vector<std::int64_t> lastSaved(players.size(), 0);
    std::int64_t errors = 0;
    std::int64_t late = 0;
    for (std::size_t t = 0; t < threads; ++t) {
        latencies.insert(latencies.end(), slices[t].latencies.begin(), slices[t].latencies.end());
        errors += slices[t].errors;
        late += slices[t].late;
        // Undoes the dealing above: with 8 threads, entry 2 of slice 3 belongs to player 3 + 2 * 8
        // = 19.
        for (std::size_t k = 0; k < slices[t].lastSaved.size(); ++k)
            lastSaved[t + k * threads] = slices[t].lastSaved[k];
    }
    // Quantile and the maximum, which is the last element, both rely on this order.
    std::sort(latencies.begin(), latencies.end());
    std::sort(signIns.latencies.begin(), signIns.latencies.end());
    const std::int64_t lost = LostWrites(accounts, settings, lastSaved);

    fmt::print("servers {}\n", settings.servers.size());
    fmt::print("players {}\n", players.size());
    fmt::print("seconds {:.1f}\n", elapsed);
    // Failed saves are counted here and in the rate below; save_errors tells how many they were.
    fmt::print("saves {}\n", latencies.size());
    fmt::print("saves_per_second {:.1f}\n", static_cast<double>(latencies.size()) / elapsed);
    fmt::print("save_p50_ms {:.2f}\n", Quantile(latencies, 0.50));
    fmt::print("save_p99_ms {:.2f}\n", Quantile(latencies, 0.99));
    fmt::print("save_max_ms {:.2f}\n", latencies.empty() ? 0.0 : Ms(latencies.back()));
    fmt::print("save_errors {}\n", errors);
    fmt::print("saves_late {}\n", late);
    fmt::print("lost_writes {}\n", lost);
    fmt::print("sign_ins {}\n", signIns.latencies.size());
    fmt::print("sign_in_p50_ms {:.2f}\n", Quantile(signIns.latencies, 0.50));
    fmt::print("sign_in_max_ms {:.2f}\n", signIns.latencies.empty() ? 0.0 : Ms(signIns.latencies.back()));
    fmt::print("sign_in_errors {}\n", signIns.errors);
    if (!settings.database.empty()) fmt::print("bare_commits_per_second {:.1f}\n", bareRate);
    // Late saves do not fail the run; an error in a save or a sign-in, or a lost write, does.
    return errors == 0 && lost == 0 && signIns.errors == 0 ? 0 : 1;
}

}  // namespace
}  // namespace velmora::load

int main(int argc, char** argv) {
    velmora::load::Settings settings;
    CLI::App app("Simulated players that save against running servers on loopback, for a bounded time.");
    app.add_option("--server", settings.servers, "a server's address, such as http://127.0.0.1:8640; repeatable")
        ->required();
    // At least one player, which the clamp on the thread count relies on, as its upper bound must
    // not fall below 1.
    app.add_option("--players", settings.players)->capture_default_str()->check(CLI::Range(1, 100'000));
    app.add_option("--seconds", settings.seconds, "how long the players save")
        ->capture_default_str()
        ->check(CLI::Range(1.0, 3600.0));
    app.add_option("--period-ms", settings.periodMs, "the time between one player's saves")->capture_default_str();
    app.add_option("--sign-ins-per-second", settings.signInsPerSecond)->capture_default_str();
    app.add_option("--threads", settings.threads, "threads that the players are spread over")->capture_default_str();
    app.add_option("--database", settings.database,
                   "the servers' database (SQLite file or postgresql:// address), to measure its bare commit rate");
    app.add_option("--bare-connections", settings.bareConnections)->capture_default_str();
    app.add_option("--bare-seconds", settings.bareSeconds)->capture_default_str();
    // Returns from main by itself on a bad option or on --help, before anything has started.
    CLI11_PARSE(app, argc, argv);
    // Done while there is only this thread, since libcurl's global set-up must come before the
    // threads that use it.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    try {
        return velmora::load::Run(settings);
    } catch (const std::exception& error) {
        fmt::print(stderr, "velmora-load: {}\n", error.what());
        // Tells a run that could not be carried out from one that ended with errors, which gives
        // 1.
        return 2;
    }
}
