// velmora-server --database FILE --set PATH JSON: the operator writes a value, under any node, and the program
// ends. A server running on the same database serves it at once; its waiting readers see it at their time-out.
#pragma once

#include <string>

namespace velmora::server {

// The exit status; a refusal is said on standard error.
int SetAsOperator(const std::string& database, const std::string& path, const std::string& json);

}  // namespace velmora::server
