// Accounts: users with one or more e-mail credentials, and the session tokens that sign them in. The account's
// address is the one linked last. Failures are ApiErrors with the codes the game's client knows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::server {

class ServerClock;
class SqlStore;

inline constexpr std::string_view kPasswordProvider = "password";

struct Account {
    std::string uid;
    std::string email;
    std::vector<std::string> providers;
};

struct SignedIn {
    Account account;
    std::string token;
};

class Accounts {
public:
    Accounts(SqlStore& sql, const ServerClock& clock) : _sql(sql), _clock(clock) {}

    SignedIn SignUp(std::string_view email, std::string_view password);
    SignedIn SignIn(std::string_view email, std::string_view password);
    // The uid whose token this is; InvalidToken otherwise.
    std::string UidOfToken(std::string_view token);
    Account Find(const std::string& uid);
    // An address that the account holds already, with its own password, changes nothing.
    Account Link(const std::string& uid, std::string_view email, std::string_view password);
    Account Unlink(const std::string& uid, std::string_view provider);
    void SignOut(std::string_view token);
    // The account, its credentials and its tokens; not its record.
    void Delete(const std::string& uid);

private:
    SqlStore& _sql;
    const ServerClock& _clock;
};

}  // namespace velmora::server
