// Five wrong passwords for one address within ten minutes lock that address for ten minutes: every sign-in to it
// is then refused, right or wrong, without looking at the password.
#pragma once

#include <cstdint>
#include <string>

namespace soci {
class session;
}

namespace velmora::server {

bool IsLockedOut(soci::session& session, const std::string& email, std::int64_t nowMs);
void CountWrongPassword(soci::session& session, const std::string& email, std::int64_t nowMs);

}  // namespace velmora::server
