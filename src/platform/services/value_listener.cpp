/*
 * Follows one database value: Begin takes the answer to the first read, Run then asks again and
 * again for anything newer than the last change number, and Deliver passes each value to the main
 * thread. Run waits until Begin or End has been called. The mutex guards the change number seen
 * last and the work held by Expect, while the value delivered last belongs to the main thread and
 * needs no lock. End stops the loop from any thread.
 */
#include "platform/services/value_listener.h"

#include <nlohmann/json.hpp>

#include "platform/services/database_request.h"
#include "platform/services/retry_delay.h"
#include "platform/services/service_error.h"
#include "platform/system/log.h"

namespace velmora::services {

ValueListener::ValueListener(std::string path, std::string key, std::string token,
                             std::function<void(const Snapshot&)> listener)
    : _path(std::move(path)), _key(std::move(key)), _token(std::move(token)), _listener(std::move(listener)) {}

void ValueListener::Begin(const HttpResponse& answer) {
    // Stays empty when the read was refused or is not JSON; Seen then lets go of all held work,
    // and Run returns without asking the server.
    std::optional<long long> change;
    if (answer.result != HttpResult::kSuccess) {
        const TaskError error = ServiceError(answer);
        log::Warning("Database: listening to {} was refused: {} ({})", _path, error.message, error.code);
    } else if (auto value = Snapshot::Parse(answer.body, _key)) {
        change = database_request::ChangeNumber(answer);
        // Deliver comes before Seen, so the listener's call is already queued when the held work
        // is let go. Run keeps the same order.
        Deliver(std::move(*value));
    } else {
        log::Warning("Database: listening to {}: the server's answer is not JSON", _path);
    }
    const std::lock_guard lock(_mutex);
    _started = true;
    Seen(change);
    _changed.notify_all();
}

void ValueListener::Run() {
    long long change = 0;
    {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _ended.load() || _started; });
        if (_ended.load() || !_seen) return;
        change = *_seen;
    }
    RetryDelay delay;
    // An unreachable server is asked again after a growing or reset delay from RetryDelay; a
    // refusal ends the loop for good.
    while (!_ended.load()) {
        const HttpResponse answer = _exchange.Run(database_request::Read(_path, _token, change), false);
        if (_ended.load()) break;
        if (IsUnreachable(answer)) {
            {
                // The change will be seen at a time that nobody can predict, so nobody should wait for it.
                const std::lock_guard lock(_mutex);
                _expected.clear();
            }
            if (!Pause(delay.Next())) break;
            continue;
        }
        if (answer.result != HttpResult::kSuccess) {
            const TaskError error = ServiceError(answer);
            log::Warning("Database: listening to {} was refused: {} ({})", _path, error.message, error.code);
            break;
        }
        delay.Reset();
        // Without exceptions, text that is not JSON gives a discarded value, which is no object
        // and so counts as no new change.
        const auto body = nlohmann::json::parse(answer.body, nullptr, false);
        // An answer without a new change: the wait ran out with nothing new.
        if (!body.is_object() || !body.contains("change") || !body["change"].is_number_integer()) continue;
        const long long next = body["change"].get<long long>();
        // Change numbers only go up here: after change 8, an answer with 8 or 7 is passed over and
        // the wait starts again from 8.
        if (next <= change) continue;
        change = next;
        // An answer with a change but no value is delivered as JSON null.
        Deliver(Snapshot::Parse(body.contains("value") ? body["value"].dump() : "null", _key));
        const std::lock_guard lock(_mutex);
        Seen(change);
    }
    const std::lock_guard lock(_mutex);
    // With `_seen` empty and `_started` set, Expect takes no more work, so nothing is held for a
    // loop that has stopped.
    Seen(std::nullopt);
}

void ValueListener::End() {
    {
        // The flag is set under the lock, so a thread between checking it and going to sleep
        // cannot miss the wake-up.
        const std::lock_guard lock(_mutex);
        _ended.store(true);
        Seen(std::nullopt);
        _changed.notify_all();
    }
    // Run may be blocked in a request rather than on the condition; `_ended` is already set when
    // the abort makes it return.
    _exchange.Abort();
}

void ValueListener::Expect(long long change, std::unique_ptr<main_thread::PendingWork> work) {
    const std::lock_guard lock(_mutex);
    // A listener that has ended, or was refused, will see no more changes.
    if (_ended.load() || (_started && !_seen) || (_seen && *_seen >= change)) return;
    _expected.emplace_back(change, std::move(work));
}

void ValueListener::Seen(std::optional<long long> change) {
    _seen = change;
    // With 4, 6 and 9 expected, seeing change 6 lets go of 4 and 6 and keeps 9; an empty change
    // lets go of all three.
    std::erase_if(_expected, [&](const auto& expected) { return !change || expected.first <= *change; });
}

void ValueListener::Deliver(std::optional<Snapshot> value) {
    if (!value) return;
    // The task holds a shared pointer, so the listener outlives its queue entry; the object must
    // therefore be owned by a shared_ptr. HasEnded is checked when the task runs, which drops a
    // value queued before End.
    main_thread::Post([self = shared_from_this(), value = std::move(*value)] {
        // A write of the value that was there already is no change.
        std::string raw = value.RawJson();
        if (self->HasEnded() || self->_delivered == raw) return;
        self->_delivered = std::move(raw);
        self->_listener(value);
    });
}

bool ValueListener::Pause(std::chrono::milliseconds delay) {
    std::unique_lock lock(_mutex);
    // False means that the listener ended during the delay. Only `_ended` cuts the wait short, so
    // other notifications do not.
    return !_changed.wait_for(lock, delay, [&] { return _ended.load(); });
}

}  // namespace velmora::services
