// Password resets by mailed link: a random single-use token, of which the database keeps only the hash, that
// lets its holder set a new password for one credential within an hour. Setting it ends the account's sessions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::server {

class ServerClock;
class SqlStore;

class PasswordResets {
public:
    PasswordResets(SqlStore& sql, const ServerClock& clock) : _sql(sql), _clock(clock) {}

    // The token of a new link for this credential's address; nothing when there is no such credential or when it
    // was mailed too often lately.
    std::optional<std::string> Issue(const std::string& credentialEmail);
    bool IsUsable(std::string_view token);
    // False, changing nothing, when the token is not usable. The password's length is the caller's to check.
    bool Complete(std::string_view token, std::string_view password);

private:
    SqlStore& _sql;
    const ServerClock& _clock;
};

}  // namespace velmora::server
