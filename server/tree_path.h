// Paths in the JSON tree: a sequence of keys. A key is not empty, is valid UTF-8, and holds none of . # $ [ ] /
// nor a control character. In the database a path is stored as its keys joined by "/", so that everything below
// a path lies in one range of text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::server {

using TreePath = std::vector<std::string>;

// Longer paths and deeper values are refused, which bounds every walk over a tree.
inline constexpr std::size_t kMaxTreeDepth = 32;

bool IsLegalKey(std::string_view key);

// From a URL, each key URL-encoded; "" is the root. Nothing when a key is illegal or the path too long.
std::optional<TreePath> PathFromUrl(std::string_view escaped);
// From plain keys joined by "/", as in a batch's body or on the command line.
std::optional<TreePath> PathFromText(std::string_view text);

std::string StoredPath(const TreePath& path);
// The bounds of the range of stored paths strictly below `stored`: [first, last).
std::string FirstBelow(std::string_view stored);
std::string PastBelow(std::string_view stored);
// One is the other, or lies below it: a write at one changes what is read at the other.
bool AreRelated(std::string_view stored, std::string_view other);

}  // namespace velmora::server
