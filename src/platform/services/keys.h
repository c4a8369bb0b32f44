// The keys of the database: which ones a path may hold, and the order in which a node lists them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::services {

// Not empty, valid UTF-8, and without . # $ [ ] / or a control character.
bool IsValidKey(std::string_view key);

// The keys of a relative path joined by "/", or nothing when one of them is not valid.
std::optional<std::vector<std::string>> SplitPath(std::string_view path);

// The value of a key that is a whole number written plainly ("7", "-3"; not "07" or "+3"), or nothing.
std::optional<long long> WholeNumberKey(std::string_view key);

// Whole numbers first, by value, then the other keys by their bytes.
bool KeyLess(std::string_view a, std::string_view b);

}  // namespace velmora::services
