/*
 * Keeps wrong passwords as rows in one table and the end of each address's lock in another. Within
 * one transaction a caller runs HoldSignIns, then IsLockedOut, and CountWrongPassword if the
 * password was wrong. The last only updates the lock's row, so it needs the one that HoldSignIns
 * made.
 */
#include "server/sign_in_lockout.h"

#include <soci/soci.h>

namespace velmora::server {
namespace {

constexpr int kWrongPasswordsAllowed = 5;
constexpr long long kWindowMs = 10 * 60 * 1000;
constexpr long long kLockMs = 10 * 60 * 1000;

}  // namespace

void HoldSignIns(soci::session& session, const std::string& email) {
    // The address's row, made unlocked when it is missing; writing it takes the row's lock.
    session << "INSERT INTO sign_in_locks (email, until_ms) VALUES (:email, 0) ON CONFLICT (email) "
               "DO UPDATE SET until_ms = sign_in_locks.until_ms",
        soci::use(email);
}

// An address without a row is not locked, and a lock until 600000 holds at 599999 but no longer at
// 600000.
bool IsLockedOut(soci::session& session, const std::string& email, std::int64_t nowMs) {
    long long until = 0;
    soci::indicator present = soci::i_null;
    session << "SELECT until_ms FROM sign_in_locks WHERE email = :email", soci::into(until, present), soci::use(email);
    return session.got_data() && present == soci::i_ok && nowMs < until;
}

void CountWrongPassword(soci::session& session, const std::string& email, std::int64_t nowMs) {
    const long long now = nowMs;
    const long long windowStart = now - kWindowMs;
    session << "DELETE FROM sign_in_failures WHERE email = :email AND at_ms <= :start", soci::use(email),
        soci::use(windowStart);
    session << "INSERT INTO sign_in_failures (email, at_ms) VALUES (:email, :now)", soci::use(email), soci::use(now);
    long long failures = 0;
    session << "SELECT COUNT(*) FROM sign_in_failures WHERE email = :email", soci::into(failures), soci::use(email);
    // The failure just inserted is included, so the fifth within the window locks.
    if (failures < kWrongPasswordsAllowed) return;

    const long long until = now + kLockMs;
    session << "UPDATE sign_in_locks SET until_ms = :until WHERE email = :email", soci::use(until), soci::use(email);
    // Cleared so that counting starts from zero after the lock.
    session << "DELETE FROM sign_in_failures WHERE email = :email", soci::use(email);
}

}  // namespace velmora::server
