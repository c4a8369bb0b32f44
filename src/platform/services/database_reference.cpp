/*
 * References check their path and value here, on the caller's side, before anything reaches
 * DatabaseClient. An operation that fails the check logs an error and returns a task that has
 * already failed; the others pass on a path and JSON text. Batch relies on this, as it joins those
 * texts into one request body without checking them again.
 */
#include <nlohmann/json.hpp>

#include "platform/services/database.h"
#include "platform/services/database_client.h"
#include "platform/services/keys.h"
#include "platform/system/log.h"

namespace velmora::services {
namespace {

// The default type serves the writes, whose tasks carry no value; GetValue names Snapshot instead.
template <class Value = std::monostate>
Task<Value> Refused(std::string_view path, std::string_view why) {
    log::Error("Database: refused \"{}\": {}", path, why);
    Task<Value> task;
    task.Fail({std::string(why)});
    return task;
}

constexpr std::string_view kBadKey = "a key is empty or holds . # $ [ ] / or a control character";

// The JSON text of a value, or nothing for text that is not UTF-8.
std::optional<std::string> Json(const DatabaseValue& value) {
    struct Visitor {
        std::optional<std::string> operator()(std::int32_t number) const { return std::to_string(number); }
        std::optional<std::string> operator()(std::int64_t number) const { return std::to_string(number); }
        std::optional<std::string> operator()(bool flag) const { return flag ? "true" : "false"; }
        std::optional<std::string> operator()(const std::string& text) const {
            return database_request::JsonString(text);
        }
        std::optional<std::string> operator()(ServerTimestamp) const { return R"({".sv":"timestamp"})"; }
    };
    return std::visit(Visitor{}, value);
}

// A reference made by the default constructor has no path at all.
std::string_view Invalidity(std::string_view path) {
    return path.empty() ? "the reference was never set" : kBadKey;
}

}  // namespace

DatabaseReference DatabaseReference::Child(std::string_view path) const {
    std::string joined = _path.empty() ? std::string(path) : _path + "/" + std::string(path);
    // An empty path stays apart from that of a reference that was never set.
    if (joined.empty()) joined = "/";
    // Only the new part is checked, since `_valid` speaks for the rest, and a child of an invalid
    // reference stays invalid. The joined path is kept even when refused, for the log line.
    return DatabaseReference(std::move(joined), _valid && SplitPath(path).has_value());
}

// "users/7" gives "7", a path without a slash gives itself, and the root gives an empty key.
std::string DatabaseReference::Key() const {
    const std::size_t slash = _path.rfind('/');
    return slash == std::string::npos ? _path : _path.substr(slash + 1);
}

Task<> DatabaseReference::SetValue(DatabaseValue value) const {
    if (!_valid) return Refused(_path, Invalidity(_path));
    auto json = Json(value);
    if (!json) return Refused(_path, "the text is not UTF-8");
    return DatabaseClient::Instance().Write(_path, std::move(*json));
}

Task<> DatabaseReference::SetRawJson(std::string json) const {
    if (!_valid) return Refused(_path, Invalidity(_path));
    // The text goes into the batch's body as it stands, so a malformed value would spoil the
    // request for every write of the frame.
    if (!nlohmann::json::accept(json)) return Refused(_path, "the value is not JSON");
    return DatabaseClient::Instance().Write(_path, std::move(json));
}

Task<> DatabaseReference::Remove() const {
    if (!_valid) return Refused(_path, Invalidity(_path));
    // A removal is a write of null, so it keeps its place among the frame's other writes.
    return DatabaseClient::Instance().Write(_path, "null");
}

Task<Snapshot> DatabaseReference::GetValue() const {
    if (!_valid) return Refused<Snapshot>(_path, Invalidity(_path));
    return DatabaseClient::Instance().Read(_path, Key());
}

Subscription DatabaseReference::ValueChanged(std::function<void(const Snapshot&)> listener) const {
    if (!_valid) {
        // Called for its log line alone; the caller gets an empty subscription and the listener is
        // never called.
        Refused(_path, Invalidity(_path));
        return {};
    }
    return DatabaseClient::Instance().Listen(_path, Key(), std::move(listener));
}

}  // namespace velmora::services
