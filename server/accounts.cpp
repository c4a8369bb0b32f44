/*
 * Keeps accounts in SQL tables tied together by uid: users, credentials, provider_links and
 * tokens. Input is checked and passwords are hashed outside the callbacks that _sql.Read and
 * _sql.Write run with a session, and a refusal leaves a callback as an ApiError. A sign-up or
 * sign-in ends with AddToken and LoadAccount, and later requests turn that token back into a uid
 * through UidOfToken. Write has to undo a callback's changes when it throws, since some refusals
 * come after an insert.
 */
#include "server/accounts.h"

#include <soci/soci.h>

#include <algorithm>
#include <optional>

#include "server/api_error.h"
#include "server/credential_rules.h"
#include "server/passwords.h"
#include "server/secrets.h"
#include "server/server_clock.h"
#include "server/sign_in_lockout.h"
#include "server/sql_store.h"

namespace velmora::server {
namespace {

struct Credential {
    std::string uid;
    std::string passwordHash;
};

// The canonical form is the key for credentials and for the lockout, so SignUp, SignIn and Link
// must all pass their address through here before they query.
std::string CheckedEmail(std::string_view email) {
    if (!IsEmailAddress(email)) throw ApiError(ErrorCode::kInvalidEmail, "not an e-mail address");
    return CanonicalEmail(email);
}

// Throws rather than returning a flag, so inside a Write it also ends the callback before a guess
// is counted or a token added.
void RefuseIfLockedOut(soci::session& session, const std::string& address, std::int64_t nowMs) {
    if (IsLockedOut(session, address, nowMs)) {
        throw ApiError(ErrorCode::kTooManyRequests, "too many wrong passwords; try again later");
    }
}

void CheckLength(std::string_view password) {
    if (!IsLongEnough(password)) throw ApiError(ErrorCode::kWeakPassword, "the password is shorter than 6 characters");
}

std::optional<Credential> FindCredential(soci::session& session, const std::string& email) {
    Credential credential;
    session << "SELECT uid, password_hash FROM credentials WHERE email = :email", soci::into(credential.uid),
        soci::into(credential.passwordHash), soci::use(email);
    if (!session.got_data()) return std::nullopt;
    return credential;
}

// Callers bring a uid taken from a token or a row, so a missing user means that the account was
// deleted since. It is answered as an invalid token, which tells the client to sign in again.
Account LoadAccount(soci::session& session, const std::string& uid) {
    Account account{uid, {}, {}};
    session << "SELECT email FROM users WHERE uid = :uid", soci::into(account.email), soci::use(uid);
    if (!session.got_data()) throw ApiError(ErrorCode::kInvalidToken, "the account is gone");
    // An account can hold several addresses, since Link adds a row and removes none, yet
    // "password" is listed once and first. Two credentials and two Google links give "password",
    // "google.com".
    long long credentials = 0;
    session << "SELECT COUNT(*) FROM credentials WHERE uid = :uid", soci::into(credentials), soci::use(uid);
    if (credentials > 0) account.providers.emplace_back(kPasswordProvider);
    soci::rowset<std::string> others =
        (session.prepare << "SELECT DISTINCT provider FROM provider_links WHERE uid = :uid ORDER BY provider",
         soci::use(uid));
    for (const auto& provider : others) account.providers.push_back(provider);
    return account;
}

// A new user with that address, or none; the caller gives it its first credential.
std::string AddUser(soci::session& session, const std::string& address, long long now) {
    const std::string uid = NewUid();
    session << "INSERT INTO users (uid, email, created_ms) VALUES (:uid, :email, :now)", soci::use(uid),
        soci::use(address), soci::use(now);
    return uid;
}

// Another server may have given the address to someone since it was looked up.
void AddCredential(soci::session& session, const std::string& address, const std::string& uid,
                   const std::string& hash) {
    // ON CONFLICT turns a lost race into zero affected rows instead of a database error, so it can
    // be answered as an address in use. The statement is a named object because that count is read
    // from it afterwards.
    soci::statement insert = (session.prepare << "INSERT INTO credentials (email, uid, password_hash) VALUES "
                                                 "(:email, :uid, :hash) ON CONFLICT (email) DO NOTHING",
                              soci::use(address), soci::use(uid), soci::use(hash));
    insert.execute(true);
    if (insert.get_affected_rows() == 0) {
        throw ApiError(ErrorCode::kEmailAlreadyInUse, "the address belongs to another account");
    }
}

// Only the hash is stored, so the plain token cannot be read back later. Each sign-in adds a row
// and leaves the earlier ones, so other devices stay signed in.
std::string AddToken(soci::session& session, const std::string& uid) {
    std::string token = NewToken();
    const std::string hash = TokenHash(token);
    session << "INSERT INTO tokens (token_hash, uid) VALUES (:hash, :uid)", soci::use(hash), soci::use(uid);
    return token;
}

}  // namespace

SignedIn Accounts::SignUp(std::string_view email, std::string_view password) {
    const std::string address = CheckedEmail(email);
    CheckLength(password);
    const std::string hash = HashPassword(password);
    SignedIn signedIn;
    _sql.Write([&](soci::session& session) {
        // Refuses the usual duplicate before a user is added; AddCredential catches an address
        // taken after this look.
        if (FindCredential(session, address)) {
            throw ApiError(ErrorCode::kEmailAlreadyInUse, "the address belongs to another account");
        }
        const std::string uid = AddUser(session, address, _clock.NowMs());
        AddCredential(session, address, uid, hash);
        signedIn.token = AddToken(session, uid);
        signedIn.account = LoadAccount(session, uid);
    });
    return signedIn;
}

SignedIn Accounts::SignIn(std::string_view email, std::string_view password) {
    const std::string address = CheckedEmail(email);
    std::optional<Credential> credential;
    _sql.Read([&](soci::session& session) {
        // Comes before the credential lookup, so a locked address gets the lock's answer whether
        // or not an account has it.
        RefuseIfLockedOut(session, address, _clock.NowMs());
        credential = FindCredential(session, address);
    });
    if (!credential) throw ApiError(ErrorCode::kUserNotFound, "no account has this address");
    // Guesses sent together all pass the check above before the first is counted, so each looks again once its
    // password is checked: a lock that came meanwhile answers it, right or wrong, and it is not counted.
    if (!IsPasswordOf(credential->passwordHash, password)) {
        _sql.Write([&](soci::session& session) {
            // Has to come before the look at the lock: if two guesses both looked first, both
            // could be counted past the limit.
            HoldSignIns(session, address);
            RefuseIfLockedOut(session, address, _clock.NowMs());
            CountWrongPassword(session, address, _clock.NowMs());
        });
        // Thrown outside the callback on purpose: thrown inside, it would end the Write as a
        // failure, and the count of this guess could be lost with it.
        throw ApiError(ErrorCode::kWrongPassword, "wrong password");
    }
    SignedIn signedIn;
    _sql.Write([&](soci::session& session) {
        HoldSignIns(session, address);
        RefuseIfLockedOut(session, address, _clock.NowMs());
        // The uid was read before the password check. If the account was deleted meanwhile,
        // LoadAccount throws and no token is handed out.
        signedIn.token = AddToken(session, credential->uid);
        signedIn.account = LoadAccount(session, credential->uid);
    });
    return signedIn;
}

SignedIn Accounts::SignInWithProvider(std::string_view provider, std::string_view subject, std::string_view email) {
    const std::string name(provider);
    const std::string id(subject);
    // An unusable address does not stop the sign-in, because the account is found by provider and
    // subject. The address is stored only for a new user and gets no credentials row, so a
    // password account with the same address stays a separate account.
    const std::string address = IsEmailAddress(email) ? CanonicalEmail(email) : std::string();
    SignedIn signedIn;
    _sql.Write([&](soci::session& session) {
        std::string uid;
        session << "SELECT uid FROM provider_links WHERE provider = :provider AND subject = :subject", soci::into(uid),
            soci::use(name), soci::use(id);
        if (!session.got_data()) {
            uid = AddUser(session, address, _clock.NowMs());
            session << "INSERT INTO provider_links (provider, subject, uid) VALUES (:provider, :subject, :uid)",
                soci::use(name), soci::use(id), soci::use(uid);
        }
        signedIn.token = AddToken(session, uid);
        signedIn.account = LoadAccount(session, uid);
    });
    return signedIn;
}

// The token is hashed as AddToken hashed it, because the table holds no plain tokens. An empty
// token skips the database and an unknown one leaves the uid empty; both end in the same refusal.
std::string Accounts::UidOfToken(std::string_view token) {
    std::string uid;
    if (!token.empty()) {
        const std::string hash = TokenHash(token);
        _sql.Read([&](soci::session& session) {
            session << "SELECT uid FROM tokens WHERE token_hash = :hash", soci::into(uid), soci::use(hash);
            if (!session.got_data()) uid.clear();
        });
    }
    if (uid.empty()) throw ApiError(ErrorCode::kInvalidToken, "a valid token is needed");
    return uid;
}

Account Accounts::Find(const std::string& uid) {
    Account account;
    _sql.Read([&](soci::session& session) { account = LoadAccount(session, uid); });
    return account;
}

// An address held by another account is refused. One held by this account is accepted unchanged if
// the password matches and refused if not, since linking does not change a password. A free
// address is added and becomes the account's address.
Account Accounts::Link(const std::string& uid, std::string_view email, std::string_view password) {
    const std::string address = CheckedEmail(email);
    CheckLength(password);
    std::optional<Credential> held;
    _sql.Read([&](soci::session& session) { held = FindCredential(session, address); });
    if (held && held->uid != uid) {
        throw ApiError(ErrorCode::kEmailAlreadyInUse, "the address belongs to another account");
    }
    if (held) {
        if (!IsPasswordOf(held->passwordHash, password)) {
            throw ApiError(ErrorCode::kProviderAlreadyLinked, "the account holds this address with another password");
        }
        return Find(uid);
    }

    const std::string hash = HashPassword(password);
    Account account;
    _sql.Write([&](soci::session& session) {
        // Looked up again because the first look was in an earlier Read, with the hashing in
        // between.
        if (FindCredential(session, address)) {
            throw ApiError(ErrorCode::kEmailAlreadyInUse, "the address belongs to another account");
        }
        AddCredential(session, address, uid, hash);
        session << "UPDATE users SET email = :email WHERE uid = :uid", soci::use(address), soci::use(uid);
        account = LoadAccount(session, uid);
    });
    return account;
}

Account Accounts::Unlink(const std::string& uid, std::string_view provider) {
    Account account;
    _sql.Write([&](soci::session& session) {
        account = LoadAccount(session, uid);
        if (std::find(account.providers.begin(), account.providers.end(), provider) == account.providers.end()) {
            throw ApiError(ErrorCode::kGeneralFailure, "the account has no such provider");
        }
        if (provider == kPasswordProvider) {
            const std::string none;
            // Takes away the credentials of all the account's addresses, not just the one it
            // shows, because the provider list has a single "password" for them.
            session << "DELETE FROM credentials WHERE uid = :uid", soci::use(uid);
            session << "UPDATE users SET email = :email WHERE uid = :uid", soci::use(none), soci::use(uid);
        } else {
            const std::string name(provider);
            session << "DELETE FROM provider_links WHERE uid = :uid AND provider = :provider", soci::use(uid),
                soci::use(name);
        }
        account = LoadAccount(session, uid);
    });
    return account;
}

void Accounts::SignOut(std::string_view token) {
    const std::string hash = TokenHash(token);
    _sql.Write(
        [&](soci::session& session) { session << "DELETE FROM tokens WHERE token_hash = :hash", soci::use(hash); });
}

void Accounts::Delete(const std::string& uid) {
    _sql.Write([&](soci::session& session) {
        session << "DELETE FROM tokens WHERE uid = :uid", soci::use(uid);
        // Has to run before the credentials are deleted: resets are kept by address, and the
        // subquery finds the account's addresses through its credentials.
        session << "DELETE FROM password_resets WHERE email IN (SELECT email FROM credentials WHERE uid = :uid)",
            soci::use(uid);
        session << "DELETE FROM provider_links WHERE uid = :uid", soci::use(uid);
        session << "DELETE FROM credentials WHERE uid = :uid", soci::use(uid);
        session << "DELETE FROM users WHERE uid = :uid", soci::use(uid);
    });
}

}  // namespace velmora::server
