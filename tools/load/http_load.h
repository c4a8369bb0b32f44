// Many HTTP exchanges at once over libcurl's multi interface, each on a connection that it keeps: the players of a
// load run, or the requests that set one up and check it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora::load {

struct Exchange {
    std::string method;
    std::string url;
    std::string body;
    std::string token;
    // "host!127.0.1.3": the loopback address that the connection leaves from.
    std::string source;
};

struct Outcome {
    // 0 when no answer came.
    long status = 0;
    std::string body;
    std::chrono::microseconds took{};
};

// Runs every exchange, at most `atOnce` at a time; the outcomes in the same order.
std::vector<Outcome> RunAll(const std::vector<Exchange>& exchanges, std::size_t atOnce);

struct Player {
    // Read once before the run, so that the player is connected when it begins.
    std::string hello;
    std::string url;
    std::string token;
    std::string source;
    // The body of its save number `n`.
    std::function<std::string(std::int64_t n)> save;
};

struct PlayerResults {
    std::vector<std::chrono::microseconds> latencies;
    std::int64_t errors = 0;
    // Saves that were due while the one before was still on its way, and so went late.
    std::int64_t late = 0;
    // Per player, the number of its last save that was answered 200; 0 when none was.
    std::vector<std::int64_t> lastSaved;
};

// Each player connects, then saves once every `period`, from a start of its own within the first period, until
// `duration` ends; then what is on its way is waited for.
PlayerResults RunPlayers(const std::vector<Player>& players, std::chrono::milliseconds period,
                         std::chrono::milliseconds duration);

}  // namespace velmora::load
