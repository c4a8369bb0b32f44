/*
 * Judges a path by its first keys alone, so a right to a node covers everything below it.
 */
#include "server/access_rules.h"

namespace velmora::server {

bool MayTouch(std::string_view uid, const TreePath& path, Access access) {
    if (path.empty()) return false;
    if (path.front() == uid) return true;
    return access == Access::kRead && path.size() >= 2 && path[0] == "System" && path[1] == "Codes";
}

}  // namespace velmora::server
