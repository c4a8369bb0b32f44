#include "platform/services/snapshot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/services/keys.h"

namespace velmora::services {
namespace {

// Far beyond what the game writes, and low enough that printing a tree cannot exhaust the stack.
constexpr std::size_t kMaxDepth = 128;
constexpr std::size_t kMaxBytes = 64u << 20;

enum class Kind { kNull, kBool, kInteger, kNumber, kString, kObject, kArray };

}  // namespace

struct Snapshot::Node {
    Kind kind = Kind::kNull;
    bool boolean = false;
    long long integer = 0;
    double number = 0;
    // A string's value, or the JSON text of a number that is not a 64-bit integer.
    std::string text;
    // An object's in key order; an array's in its own order, keyed by index.
    struct Child;
    std::vector<Child> children;

    bool IsContainer() const { return kind == Kind::kObject || kind == Kind::kArray; }
};

// Named like a pair's members, but a type of its own: a pair cannot hold the node type before it is complete.
struct Snapshot::Node::Child {
    std::string first;
    Node second;
};

namespace {

using Json = nlohmann::json;

// The helpers take the node type as a parameter, since it is Snapshot's own.
template <class Node>
void Tidy(Node& object) {
    auto& children = object.children;
    // A null or emptied value is no value at all, as in the database.
    std::erase_if(children, [](const auto& child) { return child.second.kind == Kind::kNull; });
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return KeyLess(a.first, b.first); });
    // Of repeated keys the last one counts, as when the text is read into an object.
    std::vector<typename Node::Child> unique;
    unique.reserve(children.size());
    for (auto& child : children) {
        if (!unique.empty() && unique.back().first == child.first) {
            unique.back() = std::move(child);
        } else {
            unique.push_back(std::move(child));
        }
    }
    children = std::move(unique);
    if (children.empty()) object.kind = Kind::kNull;
}

// Builds the tree while the text is read, so that no second copy of it is made.
template <class Node>
class Builder {
public:
    explicit Builder(Node& root) : _root(root) {}

    bool null() { return Add(Node{}); }
    bool boolean(bool value) { return Add(Node{.kind = Kind::kBool, .boolean = value}); }
    bool number_integer(Json::number_integer_t value) { return Add(Node{.kind = Kind::kInteger, .integer = value}); }
    bool number_unsigned(Json::number_unsigned_t value) {
        if (value <= static_cast<Json::number_unsigned_t>(std::numeric_limits<long long>::max())) {
            return Add(Node{.kind = Kind::kInteger, .integer = static_cast<long long>(value)});
        }
        return Add(Node{.kind = Kind::kNumber, .number = static_cast<double>(value), .text = std::to_string(value)});
    }
    bool number_float(Json::number_float_t value, const std::string& text) {
        return Add(Node{.kind = Kind::kNumber, .number = value, .text = text});
    }
    bool string(std::string& value) { return Add(Node{.kind = Kind::kString, .text = std::move(value)}); }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(Kind::kObject); }
    bool start_array(std::size_t) { return Open(Kind::kArray); }
    bool key(std::string& key) {
        _key = std::move(key);
        return true;
    }
    bool end_object() {
        Tidy(*_open.back());
        _open.pop_back();
        return true;
    }
    bool end_array() {
        _open.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // The node added last, which is where an opened container goes on.
    Node* Place(Node node) {
        if (_open.empty()) {
            _root = std::move(node);
            return &_root;
        }
        Node& parent = *_open.back();
        std::string key = parent.kind == Kind::kArray ? std::to_string(parent.children.size()) : std::move(_key);
        // Pointers to open nodes stay valid: a container gains children only while it is the innermost open one.
        return &parent.children.emplace_back(typename Node::Child{std::move(key), std::move(node)}).second;
    }
    bool Add(Node node) {
        Place(std::move(node));
        return true;
    }
    bool Open(Kind kind) {
        if (_open.size() >= kMaxDepth) return false;
        _open.push_back(Place(Node{.kind = kind}));
        return true;
    }

    Node& _root;
    std::vector<Node*> _open;
    std::string _key;
};

void AppendString(std::string& out, const std::string& value) {
    out += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class Node>
void Print(const Node& node, std::string& out) {
    switch (node.kind) {
        case Kind::kNull:
            out += "null";
            return;
        case Kind::kBool:
            out += node.boolean ? "true" : "false";
            return;
        case Kind::kInteger:
            out += std::to_string(node.integer);
            return;
        case Kind::kNumber:
            out += node.text;
            return;
        case Kind::kString:
            AppendString(out, node.text);
            return;
        case Kind::kObject:
        case Kind::kArray:
            break;
    }
    const bool isObject = node.kind == Kind::kObject;
    out += isObject ? '{' : '[';
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        if (i > 0) out += ',';
        if (isObject) {
            AppendString(out, node.children[i].first);
            out += ':';
        }
        Print(node.children[i].second, out);
    }
    out += isObject ? '}' : ']';
}

template <class Node>
const Node* Find(const Node& node, std::string_view key) {
    const auto& children = node.children;
    if (node.kind == Kind::kArray) {
        std::size_t index = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
        if (error != std::errc() || end != key.data() + key.size() || index >= children.size()) return nullptr;
        return &children[index].second;
    }
    if (node.kind != Kind::kObject) return nullptr;
    const auto found =
        std::lower_bound(children.begin(), children.end(), key,
                         [](const auto& child, std::string_view wanted) { return KeyLess(child.first, wanted); });
    return found != children.end() && found->first == key ? &found->second : nullptr;
}

}  // namespace

Snapshot::Snapshot(std::shared_ptr<const Node> root, const Node* node, std::string key)
    : _root(std::move(root)), _node(node), _key(std::move(key)) {}

std::optional<Snapshot> Snapshot::Parse(std::string_view json, std::string key) {
    if (json.size() > kMaxBytes) return std::nullopt;
    auto root = std::make_shared<Node>();
    Builder<Node> builder(*root);
    if (!Json::sax_parse(json, &builder)) return std::nullopt;
    const Node* node = root.get();
    return Snapshot(std::move(root), node, std::move(key));
}

bool Snapshot::Exists() const {
    return _node && _node->kind != Kind::kNull;
}

Snapshot Snapshot::Child(std::string_view path) const {
    const Node* node = _node;
    std::string key = _key;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty()) continue;
        key = part;
        if (node) node = Find(*node, part);
    }
    return Snapshot(node ? _root : nullptr, node, std::move(key));
}

bool Snapshot::HasChildren() const {
    if (!_node || !_node->IsContainer()) return false;
    return std::ranges::any_of(_node->children, [](const auto& child) { return child.second.kind != Kind::kNull; });
}

std::vector<Snapshot> Snapshot::Children() const {
    std::vector<Snapshot> children;
    if (!_node || !_node->IsContainer()) return children;
    for (const auto& [key, child] : _node->children) {
        if (child.kind != Kind::kNull) children.push_back(Snapshot(_root, &child, key));
    }
    return children;
}

std::string Snapshot::RawJson() const {
    std::string out;
    Print(_node ? *_node : Node{}, out);
    return out;
}

std::optional<long long> Snapshot::AsInteger() const {
    if (!_node) return std::nullopt;
    if (_node->kind == Kind::kInteger) return _node->integer;
    // A whole number written with a fraction or an exponent, such as 5.0 or 1e3.
    constexpr double kLimit = 9223372036854775808.0;
    if (_node->kind == Kind::kNumber && std::trunc(_node->number) == _node->number && _node->number < kLimit &&
        _node->number >= -kLimit) {
        return static_cast<long long>(_node->number);
    }
    return std::nullopt;
}

std::optional<bool> Snapshot::AsBool() const {
    if (_node && _node->kind == Kind::kBool) return _node->boolean;
    return std::nullopt;
}

std::optional<std::string> Snapshot::AsString() const {
    if (_node && _node->kind == Kind::kString) return _node->text;
    return std::nullopt;
}

}  // namespace velmora::services
