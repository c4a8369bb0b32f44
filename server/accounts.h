// Accounts: users with e-mail credentials or the sign-ins of other providers, and the session tokens that sign
// them in. The account's address is the one linked last. Failures are ApiErrors with the codes the game's client knows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::server {

class ServerClock;
class SqlStore;

inline constexpr std::string_view kPasswordProvider = "password";
inline constexpr std::string_view kGoogleProvider = "google.com";
// The game offers no Apple sign-in, but accounts from before may carry it.
inline constexpr std::string_view kAppleProvider = "apple.com";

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
    // The account that this provider knows by `subject`; a new one, with `email`, the first time.
    SignedIn SignInWithProvider(std::string_view provider, std::string_view subject, std::string_view email);
    // The uid whose token this is; InvalidToken otherwise.
    std::string UidOfToken(std::string_view token);
    Account Find(const std::string& uid);
    // An address that the account holds already, with its own password, changes nothing.
    Account Link(const std::string& uid, std::string_view email, std::string_view password);
    Account Unlink(const std::string& uid, std::string_view provider);
    void SignOut(std::string_view token);
    // The account, its credentials, sign-ins and tokens; not its record.
    void Delete(const std::string& uid);

private:
    SqlStore& _sql;
    const ServerClock& _clock;
};

}  // namespace velmora::server
