// The hosted realtime JSON database, as the game uses it: references by path, writes that return a task, one-time
// reads, a whole-node snapshot and a value listener.
//
// One client's operations reach the server in the order issued, reads included. While the server is out of reach
// they stay pending and are sent again; nothing is dropped. All writes issued in one frame travel as one request and
// are applied all or nothing, which keeps a charge together with what it paid for when the app is killed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services/snapshot.h"
#include "platform/system/event.h"
#include "platform/system/task.h"

namespace velmora::services {

// The database's own clock, in milliseconds, put in place of this value when the server applies the write.
struct ServerTimestamp {};

using DatabaseValue = std::variant<std::int32_t, std::int64_t, bool, std::string, ServerTimestamp>;

class DatabaseReference {
public:
    DatabaseReference() = default;

    // A child by a relative path of keys joined by "/". A key that is empty, is not UTF-8, or holds one of
    // . # $ [ ] / or a control character is refused: the reference is then invalid, and its operations fail with a
    // log line and touch nothing.
    DatabaseReference Child(std::string_view path) const;
    bool IsValid() const { return _valid; }
    const std::string& Path() const { return _path; }
    std::string Key() const;

    Task<> SetValue(DatabaseValue value) const;
    // Text of a JSON value, such as "0" or "{\"a\":1}".
    Task<> SetRawJson(std::string json) const;
    Task<> Remove() const;
    Task<Snapshot> GetValue() const;

    // Called on the main thread with the value now, and again whenever it changes on the server. The listener ends
    // with the subscription.
    [[nodiscard]] Subscription ValueChanged(std::function<void(const Snapshot&)> listener) const;

private:
    friend class Database;
    DatabaseReference(std::string path, bool valid) : _path(std::move(path)), _valid(valid) {}
    std::string _path;
    bool _valid = false;
};

class Database {
public:
    static Database& Default();

    DatabaseReference Root() const;
    // Kept for the game's calls; this client never keeps a copy of the data on disk.
    void SetPersistenceEnabled(bool enabled);

    // The frame loop calls this between frames: the writes issued during the frame leave as one request.
    void EndFrame();
    // Writes issued and not yet acknowledged by the server.
    bool HasPendingWrites() const;
    // Blocks for at most `seconds` while writes are pending; for quitting.
    void WaitForPendingWrites(double seconds);
    // Database requests that the server has answered so far, for the driver's --kill-after-request.
    long AppliedRequests() const;
};

}  // namespace velmora::services
