// A JSON value as the tree's leaves, and the leaves back as JSON text in the tree's key order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "server/tree_path.h"

namespace velmora::server {

struct Leaf {
    // Stored form (tree_path.h).
    std::string path;
    // The JSON text of a number, string or bool; numbers keep their digits.
    std::string json;
};

// The leaves of `value` written at `at`: none for null or an object without leaves. {".sv": "timestamp"} becomes
// `nowMs`. Throws ApiError (BadRequest) for an illegal key, an array, or a value deeper than kMaxTreeDepth.
std::vector<Leaf> LeavesOf(const TreePath& at, const nlohmann::json& value, std::int64_t nowMs);

// The JSON text of the object made of `leaves`, which all lie strictly below the stored path `base`; "null" when
// there are none.
std::string AssembleJson(std::string_view base, const std::vector<Leaf>& leaves);

}  // namespace velmora::server
