// Five wrong passwords for one address within ten minutes lock that address for ten minutes: every sign-in to it
// is then refused, right or wrong, without looking at the password.
#pragma once

#include <cstdint>
#include <string>

namespace soci {
class session;
}

namespace velmora::server {

// Holds the address's sign-ins until the transaction ends, so that servers sharing the database count its wrong
// passwords one at a time. Comes first in a transaction that looks at the lock and then acts on it.
void HoldSignIns(soci::session& session, const std::string& email);
bool IsLockedOut(soci::session& session, const std::string& email, std::int64_t nowMs);
// Under HoldSignIns.
void CountWrongPassword(soci::session& session, const std::string& email, std::int64_t nowMs);

}  // namespace velmora::server
