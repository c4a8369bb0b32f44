// What the database commits on its own: single-row inserts, each its own transaction, through the server's own SQL
// store, so that the load run can set the server's rate beside the floor that the disk and the database give.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace velmora::load {

// Commits per second over `duration`, from `connections` connections at once.
double BareCommitRate(const std::string& database, std::size_t connections, std::chrono::milliseconds duration);

}  // namespace velmora::load
