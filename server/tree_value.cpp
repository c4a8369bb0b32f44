/*
 * Converts between JSON values and the flat leaves that the tree is stored as. LeavesOf walks a
 * value depth first and emits a leaf for each scalar, with timestamp placeholders filled in.
 * AssembleJson goes the other way: it sorts the leaves by key and writes the nested text in one
 * pass. Objects exist only through their leaves, so an empty one stores nothing.
 */
#include "server/tree_value.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/text/strings.h"
#include "server/api_error.h"
#include "server/json_text.h"
#include "server/key_order.h"

namespace velmora::server {
namespace {

constexpr std::string_view kPlaceholderKey = ".sv";
constexpr std::string_view kTimestamp = "timestamp";

class Flattener {
public:
    Flattener(std::vector<Leaf>& leaves, std::int64_t nowMs) : _leaves(leaves), _nowMs(nowMs) {}

    void Add(const std::string& path, const nlohmann::json& value, std::size_t depth) {
        if (value.is_null()) return;
        if (value.is_array()) throw ApiError::BadRequest("arrays are not stored; write an object instead");
        if (!value.is_object()) return _leaves.push_back({path, JsonText(value)});
        // Must come before the key check, which would refuse ".sv" for its dot.
        if (value.contains(kPlaceholderKey)) return AddPlaceholder(path, value);
        // The written value itself is depth 0, so a scalar at depth 32 passes while an object
        // there is refused.
        if (depth >= kMaxTreeDepth) throw ApiError::BadRequest("the value is more than 32 levels deep");
        for (const auto& [key, child] : value.items()) {
            if (!IsLegalKey(key))
                throw ApiError::BadRequest("illegal key \"" + text::Replace(key, "\"", "\\\"") + "\"");
            Add(path.empty() ? key : path + '/' + key, child, depth + 1);
        }
    }

private:
    void AddPlaceholder(const std::string& path, const nlohmann::json& value) {
        const auto& kind = value.at(kPlaceholderKey);
        // The type is tested before get_ref, which throws on anything but a string. The size test
        // refuses a placeholder with other members beside it.
        if (value.size() != 1 || !kind.is_string() || kind.get_ref<const std::string&>() != kTimestamp) {
            throw ApiError::BadRequest(R"(the only placeholder is {".sv": "timestamp"})");
        }
        _leaves.push_back({path, std::to_string(_nowMs)});
    }

    std::vector<Leaf>& _leaves;
    std::int64_t _nowMs;
};

// Points into the caller's leaves, which must outlive it.
struct SortedLeaf {
    std::vector<OrderedKey> keys;
    const Leaf* leaf;
};

std::vector<SortedLeaf> SortedByKeys(std::string_view base, const std::vector<Leaf>& leaves) {
    // Skips the base and its separator: with base "a/b", the leaf "a/b/c/d" leaves "c/d", split
    // into the keys "c" and "d".
    const std::size_t skipped = base.empty() ? 0 : base.size() + 1;
    std::vector<SortedLeaf> sorted;
    sorted.reserve(leaves.size());
    for (const auto& leaf : leaves) {
        SortedLeaf entry{{}, &leaf};
        std::string_view rest = std::string_view(leaf.path).substr(skipped);
        for (auto slash = rest.find('/'); slash != std::string_view::npos; slash = rest.find('/')) {
            entry.keys.emplace_back(rest.substr(0, slash));
            rest.remove_prefix(slash + 1);
        }
        entry.keys.emplace_back(rest);
        sorted.push_back(std::move(entry));
    }
    // Compares key by key rather than as whole text, which puts the leaves of one object next to
    // each other, as AssembleJson needs.
    std::sort(sorted.begin(), sorted.end(), [](const SortedLeaf& first, const SortedLeaf& second) {
        return std::lexicographical_compare(first.keys.begin(), first.keys.end(), second.keys.begin(),
                                            second.keys.end());
    });
    return sorted;
}

}  // namespace

std::vector<Leaf> LeavesOf(const TreePath& at, const nlohmann::json& value, std::int64_t nowMs) {
    std::vector<Leaf> leaves;
    Flattener(leaves, nowMs).Add(StoredPath(at), value, 0);
    return leaves;
}

std::string AssembleJson(std::string_view base, const std::vector<Leaf>& leaves) {
    if (leaves.empty()) return "null";
    // Leaves in key order, each closing the objects that the previous one opened and it does not share.
    std::string json = "{";
    // The keys of the objects now open, without the outermost, which has no key. `hasMembers`
    // counts that one too and so stays one entry longer.
    std::vector<OrderedKey> open;
    std::vector<bool> hasMembers{false};
    const auto addMember = [&](const OrderedKey& key) {
        if (hasMembers.back()) json += ',';
        hasMembers.back() = true;
        json += JsonText(nlohmann::json(key.text));
        json += ':';
    };
    // With base "a", the leaves "a/b/c" = 1, "a/b/d" = 2 and "a/e" = 3, in that order, give
    // {"b":{"c":1,"d":2},"e":3}: the second shares "b" with the first, and the third closes it.
    for (const auto& [keys, leaf] : SortedByKeys(base, leaves)) {
        // The last key names the leaf itself, never an object to share, so the comparison stops
        // before it.
        std::size_t shared = 0;
        while (shared < open.size() && shared + 1 < keys.size() && open[shared] == keys[shared]) ++shared;
        for (; open.size() > shared; open.pop_back(), hasMembers.pop_back()) json += '}';
        for (std::size_t i = shared; i + 1 < keys.size(); ++i) {
            addMember(keys[i]);
            json += '{';
            open.push_back(keys[i]);
            hasMembers.push_back(false);
        }
        addMember(keys.back());
        json += leaf->json;
    }
    // Closes what the last leaf left open, and the outermost object.
    json.append(open.size() + 1, '}');
    return json;
}

}  // namespace velmora::server
