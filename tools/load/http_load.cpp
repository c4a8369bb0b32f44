/*
 * Drives many requests from one thread through a libcurl multi handle. Both loops go the same way:
 * add the requests that may start, let libcurl move the transfers on, collect those that ended,
 * then sleep until a socket or a time limit wakes them. A handle's index travels with it as
 * libcurl's private pointer, which is how a finished transfer finds its slot or player again. All
 * state is local to the call, so several threads can each run a call of their own.
 */
#include "http_load.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <stdexcept>

#include "http_connection.h"

namespace velmora::load {
namespace {

using Clock = std::chrono::steady_clock;

// One player's or one exchange's connection, with the time its request left.
struct Handle {
    // Cannot be copied or moved, so a vector of handles is made at its full size and never grows.
    http_client::Connection connection;
    Clock::time_point sent;

    void Prepare(const std::string& method, const std::string& url, std::string body, const std::string& token,
                 const std::string& source) {
        connection.Prepare({method, url, std::move(body), token, {{"Content-Type", "application/json"}}, source});
        // Taken after the set-up, so that preparing the request does not count as latency.
        sent = Clock::now();
    }

    Outcome Finished(CURLcode result) {
        Outcome outcome;
        http_client::Answer answer = connection.Finished(result);
        outcome.status = answer.status;
        outcome.body = std::move(answer.body);
        // The time runs until the loop collects the answer, not until its last byte came, so work
        // for other handles on this thread is part of it.
        outcome.took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent);
        return outcome;
    }

    CURL* Easy() const { return connection.Handle(); }
};

using Multi = std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)>;

// Throws rather than return null, so the callers use the handle unchecked.
Multi NewMulti() {
    Multi multi(curl_multi_init(), &curl_multi_cleanup);
    if (!multi) throw std::runtime_error("libcurl cannot start");
    return multi;
}

// Calls `done(index, result)` for each handle that finished.
template <typename Done>
void Collect(CURLM* multi, Done&& done) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        char* index = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &index);
        // Read before the handle is removed, since libcurl may drop the message with it.
        const CURLcode result = message->data.result;
        // Removed before `done` runs, so that `done` can give the handle back for a next request,
        // which has to be added anew.
        curl_multi_remove_handle(multi, message->easy_handle);
        done(reinterpret_cast<std::uintptr_t>(index), result);
    }
}

}  // namespace

// Works through the list with a fixed set of slots, so `atOnce` must be at least 1 when there is
// anything to run. Slots are taken from the back of `free`: with two slots and three exchanges,
// slot 1 takes exchange 0 and slot 0 takes exchange 1, and whichever ends first takes exchange 2.
std::vector<Outcome> RunAll(const std::vector<Exchange>& exchanges, std::size_t atOnce) {
    std::vector<Outcome> outcomes(exchanges.size());
    auto multi = NewMulti();
    std::vector<Handle> handles(std::min(atOnce, exchanges.size()));
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < handles.size(); ++i) free.push_back(i);
    std::vector<std::size_t> doing(handles.size());
    std::size_t next = 0;
    std::size_t running = 0;
    while (next < exchanges.size() || running > 0) {
        while (next < exchanges.size() && !free.empty()) {
            const std::size_t slot = free.back();
            free.pop_back();
            const auto& exchange = exchanges[next];
            handles[slot].Prepare(exchange.method, exchange.url, exchange.body, exchange.token, exchange.source);
            // The slot number itself stands in the pointer; it is cast back in Collect and never
            // followed.
            curl_easy_setopt(handles[slot].Easy(), CURLOPT_PRIVATE, reinterpret_cast<char*>(slot));
            curl_multi_add_handle(multi.get(), handles[slot].Easy());
            // A slot serves many exchanges in turn, so this remembers whose outcome it will bring,
            // and the outcomes keep the order of the list.
            doing[slot] = next++;
            ++running;
        }
        int active = 0;
        curl_multi_perform(multi.get(), &active);
        Collect(multi.get(), [&](std::uintptr_t slot, CURLcode result) {
            outcomes[doing[slot]] = handles[slot].Finished(result);
            free.push_back(slot);
            --running;
        });
        if (running > 0) curl_multi_poll(multi.get(), nullptr, 0, 100, nullptr);
    }
    return outcomes;
}

PlayerResults RunPlayers(const std::vector<Player>& players, std::chrono::milliseconds period,
                         std::chrono::milliseconds duration) {
    PlayerResults results;
    results.lastSaved.assign(players.size(), 0);
    auto multi = NewMulti();
    std::vector<Handle> handles(players.size());
    std::vector<Clock::time_point> due(players.size());
    std::vector<std::int64_t> sent(players.size(), 0);
    std::vector<bool> busy(players.size(), false);
    // Connected first, as players are who have been playing a while.
    for (std::size_t i = 0; i < players.size(); ++i) {
        // The open connections stay with the multi handle, so the saves below must go through this
        // same one to find them.
        handles[i].Prepare("GET", players[i].hello, "", "", players[i].source);
        curl_easy_setopt(handles[i].Easy(), CURLOPT_PRIVATE, reinterpret_cast<char*>(i));
        curl_multi_add_handle(multi.get(), handles[i].Easy());
    }
    for (std::size_t waiting = players.size(); waiting > 0;) {
        int active = 0;
        curl_multi_perform(multi.get(), &active);
        // A hello that failed counts down too; the wait is for each to end, not to succeed.
        Collect(multi.get(), [&](std::uintptr_t, CURLcode) { --waiting; });
        if (waiting > 0) curl_multi_poll(multi.get(), nullptr, 0, 100, nullptr);
    }
    const auto start = Clock::now();
    const auto end = start + duration;
    std::mt19937 random(7);
    // Spreads the first saves over one period instead of sending them all at once; the fixed seed
    // repeats the same offsets from run to run.
    std::uniform_int_distribution<long long> offset(0, period.count() - 1);
    for (auto& at : due) at = start + std::chrono::milliseconds(offset(random));
    // Room for the whole run, so that the vector need not grow in the middle of it: 60 s at a
    // period of 2 s is 31 places per player.
    results.latencies.reserve(static_cast<std::size_t>(duration / period + 1) * players.size());

    std::size_t running = 0;
    while (true) {
        const auto now = Clock::now();
        const bool isOver = now >= end;
        if (isOver && running == 0) break;
        auto nextDue = end;
        for (std::size_t i = 0; i < players.size() && !isOver; ++i) {
            if (due[i] > now) {
                nextDue = std::min(nextDue, due[i]);
                continue;
            }
            // One save at a time per player. The due time stays as it is, so the save goes out
            // once the answer before it is in.
            if (busy[i]) continue;
            // With a period of 2000 ms, a save counts as late when it leaves more than 200 ms
            // after it was due.
            if (now - due[i] > period / 10) ++results.late;
            // Moves on to the first due time still ahead, so missed saves are dropped and not sent
            // in a burst. Due at 10.0 s but free only at 14.5 s, a player saves then and next at
            // 16.0 s, in its old rhythm.
            due[i] += period;
            while (due[i] <= now) due[i] += period;
            nextDue = std::min(nextDue, due[i]);
            const auto& player = players[i];
            handles[i].Prepare("POST", player.url, player.save(++sent[i]), player.token, player.source);
            curl_easy_setopt(handles[i].Easy(), CURLOPT_PRIVATE, reinterpret_cast<char*>(i));
            curl_multi_add_handle(multi.get(), handles[i].Easy());
            busy[i] = true;
            ++running;
        }
        int active = 0;
        curl_multi_perform(multi.get(), &active);
        Collect(multi.get(), [&](std::uintptr_t i, CURLcode result) {
            const auto outcome = handles[i].Finished(result);
            busy[i] = false;
            --running;
            // Failed saves give a latency as well, so the size of this list is the number of saves
            // that ended, not of those that succeeded.
            results.latencies.push_back(outcome.took);
            if (outcome.status == 200) {
                results.lastSaved[i] = sent[i];
            } else {
                ++results.errors;
            }
        });
        // Sleeps until the next save is due or a socket stirs, 50 ms at most. A due time already
        // past would give a negative wait, which the clamp makes 0.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextDue - Clock::now());
        curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(std::clamp<long long>(wait.count(), 0, 50)), nullptr);
    }
    return results;
}

}  // namespace velmora::load
