/*
 * Issues, checks and redeems reset links, with all state in database tables. Issue stores a
 * token's hash next to a record of the mail; IsUsable and Complete hash the token they are given
 * and look that hash up through CredentialOf. Complete looks twice, before and after the slow
 * password hashing, and only the second look decides.
 */
#include "server/password_resets.h"

#include <soci/soci.h>

#include "server/passwords.h"
#include "server/secrets.h"
#include "server/server_clock.h"
#include "server/sql_store.h"

namespace velmora::server {
namespace {

constexpr long long kLinkLifetimeMs = 60 * 60 * 1000;
// Enough for a mail that went astray, too few to flood someone's inbox.
constexpr long long kMailsPerWindow = 3;
// The window slides. After mails at minutes 0, 10 and 20 a fourth is refused until minute 60, when
// the first one leaves the window.
constexpr long long kMailWindowMs = 60 * 60 * 1000;

// The credential that a usable token resets; empty otherwise.
std::string CredentialOf(soci::session& session, const std::string& tokenHash, long long now) {
    std::string email;
    long long expires = 0;
    session << "SELECT email, expires_ms FROM password_resets WHERE token_hash = :hash", soci::into(email),
        soci::into(expires), soci::use(tokenHash);
    // A link is already dead at the very millisecond it expires, which matches the <= in the
    // clean-up that Issue does.
    if (!session.got_data() || expires <= now) return {};
    return email;
}

}  // namespace

std::optional<std::string> PasswordResets::Issue(const std::string& credentialEmail) {
    std::optional<std::string> token;
    _sql.Write([&](soci::session& session) {
        std::string uid;
        session << "SELECT uid FROM credentials WHERE email = :email", soci::into(uid), soci::use(credentialEmail);
        // The token is still unset here, so an unknown address and one over the limit give the
        // caller the same empty answer.
        if (!session.got_data()) return;
        const long long now = _clock.NowMs();
        const long long windowStart = now - kMailWindowMs;
        // Old rows are cleared for every address, not just this one, so the count below needs no
        // time condition.
        session << "DELETE FROM reset_mails WHERE at_ms <= :start", soci::use(windowStart);
        session << "DELETE FROM password_resets WHERE expires_ms <= :now", soci::use(now);
        long long mails = 0;
        session << "SELECT COUNT(*) FROM reset_mails WHERE email = :email", soci::into(mails),
            soci::use(credentialEmail);
        if (mails >= kMailsPerWindow) return;

        token = NewToken();
        const std::string hash = TokenHash(*token);
        const long long expires = now + kLinkLifetimeMs;
        // Mails are recorded apart from the links: Complete deletes links but not these rows, so
        // finishing a reset does not renew the allowance.
        session << "INSERT INTO reset_mails (email, at_ms) VALUES (:email, :now)", soci::use(credentialEmail),
            soci::use(now);
        session << "INSERT INTO password_resets (token_hash, email, expires_ms) VALUES (:hash, :email, :expires)",
            soci::use(hash), soci::use(credentialEmail), soci::use(expires);
    });
    return token;
}

bool PasswordResets::IsUsable(std::string_view token) {
    if (token.empty()) return false;
    const std::string hash = TokenHash(token);
    bool isUsable = false;
    _sql.Read([&](soci::session& session) { isUsable = !CredentialOf(session, hash, _clock.NowMs()).empty(); });
    return isUsable;
}

bool PasswordResets::Complete(std::string_view token, std::string_view password) {
    // A cheap look first, so that a bad token does not cost an Argon2 hash.
    if (!IsUsable(token)) return false;
    // Hashed before the write begins, so that other writers do not wait for Argon2.
    const std::string passwordHash = HashPassword(password);
    const std::string hash = TokenHash(token);
    bool isDone = false;
    _sql.Write([&](soci::session& session) {
        // Looked up again because the token may have expired or been used while the password was
        // being hashed.
        const std::string email = CredentialOf(session, hash, _clock.NowMs());
        if (email.empty()) return;
        std::string uid;
        session << "SELECT uid FROM credentials WHERE email = :email", soci::into(uid), soci::use(email);
        // The credential may have gone since the link was issued. The result is then false, yet
        // its links are still deleted below.
        if (session.got_data()) {
            session << "UPDATE credentials SET password_hash = :hash WHERE email = :email", soci::use(passwordHash),
                soci::use(email);
            session << "DELETE FROM tokens WHERE uid = :uid", soci::use(uid);
            // Failures and locks recorded against the old password go with it.
            session << "DELETE FROM sign_in_failures WHERE email = :email", soci::use(email);
            session << "DELETE FROM sign_in_locks WHERE email = :email", soci::use(email);
            isDone = true;
        }
        // Every other link to this credential goes too: they were asked for before the password changed.
        session << "DELETE FROM password_resets WHERE email = :email", soci::use(email);
    });
    return isDone;
}

}  // namespace velmora::server
