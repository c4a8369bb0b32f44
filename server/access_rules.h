// Who may touch which node: a user reads and writes the node of their own id and reads "System/Codes"; nothing
// else, and nobody the root.
#pragma once

#include <string_view>

#include "server/tree_path.h"

namespace velmora::server {

enum class Access { kRead, kWrite };

bool MayTouch(std::string_view uid, const TreePath& path, Access access);

}  // namespace velmora::server
