// A value of the realtime database as read at one moment: a JSON tree that later writes do not change.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::services {

class Snapshot {
public:
    // A snapshot of nothing: Exists() is false.
    Snapshot() = default;
    // The value `json` (text of a JSON value, "null" for none) found at the key `key`.
    static std::optional<Snapshot> Parse(std::string_view json, std::string key = {});

    bool Exists() const;
    const std::string& Key() const { return _key; }
    // The child at a relative path of keys joined by "/"; a snapshot of nothing when absent.
    Snapshot Child(std::string_view path) const;
    bool HasChild(std::string_view path) const { return Child(path).Exists(); }
    bool HasChildren() const;
    // In key order: keys that are whole numbers first, by value, then the others by their bytes.
    std::vector<Snapshot> Children() const;
    // The value's JSON text, as the database keeps it: "5", "true", "\"Анна\"", "{…}"; "null" when absent.
    std::string RawJson() const;

    std::optional<long long> AsInteger() const;
    std::optional<bool> AsBool() const;
    std::optional<std::string> AsString() const;

private:
    struct Node;
    Snapshot(std::shared_ptr<const Node> root, const Node* node, std::string key);

    std::shared_ptr<const Node> _root;
    const Node* _node = nullptr;
    std::string _key;
};

}  // namespace velmora::services
