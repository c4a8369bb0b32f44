/*
 * Checks the path, parses the JSON and applies its leaves to the stored tree in one call, stamped
 * with the server clock's time.
 */
#include "server/operator_set.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "server/api_error.h"
#include "server/json_text.h"
#include "server/server_clock.h"
#include "server/sql_store.h"
#include "server/tree_store.h"

namespace velmora::server {

int SetAsOperator(const std::string& database, const std::string& path, const std::string& json) {
    const auto keys = PathFromText(path);
    if (!keys || keys->empty()) {
        fmt::print(stderr, "velmora-server: --set {}: a path below the root of legal keys is needed\n", path);
        return 2;
    }
    try {
        // Parsed before the database is opened, so bad JSON touches nothing.
        const auto value = ParseJson(json, kMaxTreeDepth);
        SqlStore sql(database, 1);
        TreeStore tree(sql, nullptr);
        tree.Apply({{*keys, LeavesOf(*keys, value, ServerClock().NowMs())}});
        return 0;
    } catch (const ApiError& error) {
        // Only ApiError counts as a refusal; other exceptions pass to the caller.
        fmt::print(stderr, "velmora-server: --set {}: {}\n", path, error.what());
        return 2;
    }
}

}  // namespace velmora::server
