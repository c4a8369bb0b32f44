// The server's tables.
#pragma once

namespace soci {
class session;
}

namespace velmora::server {

struct SqlDialect;

// Makes whatever is missing; an existing database is left as it is.
void CreateTables(soci::session& session, const SqlDialect& dialect);

}  // namespace velmora::server
