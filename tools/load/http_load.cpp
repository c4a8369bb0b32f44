#include "http_load.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <stdexcept>

namespace velmora::load {
namespace {

using Clock = std::chrono::steady_clock;

struct EasyClose {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiClose {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

size_t Append(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// One connection's handle, with what its request needs to outlive the call.
struct Handle {
    std::unique_ptr<CURL, EasyClose> easy{curl_easy_init()};
    std::unique_ptr<curl_slist, ListFree> headers;
    std::string body;
    std::string answer;
    Clock::time_point sent;

    void Prepare(const std::string& method, const std::string& url, std::string payload, const std::string& token,
                 const std::string& source) {
        body = std::move(payload);
        answer.clear();
        curl_slist* list = curl_slist_append(nullptr, "Content-Type: application/json");
        list = curl_slist_append(list, "Expect:");
        if (!token.empty()) list = curl_slist_append(list, ("Authorization: Bearer " + token).c_str());
        headers.reset(list);
        CURL* handle = easy.get();
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (method == "GET") {
            curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        }
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Append);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
        curl_easy_setopt(handle, CURLOPT_TIMEOUT, 60L);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        if (!source.empty()) curl_easy_setopt(handle, CURLOPT_INTERFACE, source.c_str());
        sent = Clock::now();
    }

    Outcome Finished(CURLcode result) {
        Outcome outcome;
        if (result == CURLE_OK) curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &outcome.status);
        outcome.body = std::move(answer);
        outcome.took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent);
        return outcome;
    }
};

std::unique_ptr<CURLM, MultiClose> NewMulti() {
    std::unique_ptr<CURLM, MultiClose> multi(curl_multi_init());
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
        const CURLcode result = message->data.result;
        curl_multi_remove_handle(multi, message->easy_handle);
        done(reinterpret_cast<std::uintptr_t>(index), result);
    }
}

}  // namespace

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
            curl_easy_setopt(handles[slot].easy.get(), CURLOPT_PRIVATE, reinterpret_cast<char*>(slot));
            curl_multi_add_handle(multi.get(), handles[slot].easy.get());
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
        handles[i].Prepare("GET", players[i].hello, "", "", players[i].source);
        curl_easy_setopt(handles[i].easy.get(), CURLOPT_PRIVATE, reinterpret_cast<char*>(i));
        curl_multi_add_handle(multi.get(), handles[i].easy.get());
    }
    for (std::size_t waiting = players.size(); waiting > 0;) {
        int active = 0;
        curl_multi_perform(multi.get(), &active);
        Collect(multi.get(), [&](std::uintptr_t, CURLcode) { --waiting; });
        if (waiting > 0) curl_multi_poll(multi.get(), nullptr, 0, 100, nullptr);
    }
    const auto start = Clock::now();
    const auto end = start + duration;
    std::mt19937 random(7);
    std::uniform_int_distribution<long long> offset(0, period.count() - 1);
    for (auto& at : due) at = start + std::chrono::milliseconds(offset(random));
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
            if (busy[i]) continue;
            if (now - due[i] > period / 10) ++results.late;
            due[i] += period;
            while (due[i] <= now) due[i] += period;
            nextDue = std::min(nextDue, due[i]);
            const auto& player = players[i];
            handles[i].Prepare("POST", player.url, player.save(++sent[i]), player.token, player.source);
            curl_easy_setopt(handles[i].easy.get(), CURLOPT_PRIVATE, reinterpret_cast<char*>(i));
            curl_multi_add_handle(multi.get(), handles[i].easy.get());
            busy[i] = true;
            ++running;
        }
        int active = 0;
        curl_multi_perform(multi.get(), &active);
        Collect(multi.get(), [&](std::uintptr_t i, CURLcode result) {
            const auto outcome = handles[i].Finished(result);
            busy[i] = false;
            --running;
            results.latencies.push_back(outcome.took);
            if (outcome.status == 200) {
                results.lastSaved[i] = sent[i];
            } else {
                ++results.errors;
            }
        });
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextDue - Clock::now());
        curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(std::clamp<long long>(wait.count(), 0, 50)), nullptr);
    }
    return results;
}

}  // namespace velmora::load
