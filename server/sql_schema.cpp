#include "server/sql_schema.h"

#include <fmt/format.h>
#include <soci/soci.h>

#include "server/sql_store.h"

namespace velmora::server {

void CreateTables(soci::session& session, const SqlDialect& dialect) {
    const std::string& path = dialect.pathType;
    // Servers that start together on a shared database make the tables one at a time.
    if (dialect.isShared) session << "SELECT pg_advisory_xact_lock(7408)";
    // The JSON tree, one row per leaf: the full path of keys joined by "/", and the leaf's JSON text.
    session << fmt::format("CREATE TABLE IF NOT EXISTS leaves (path {} PRIMARY KEY, value TEXT NOT NULL)", path);
    // Per node at the top of the tree (a user's, or "System"): the number of its last change, and the paths that
    // its recent changes wrote.
    session << fmt::format(
        "CREATE TABLE IF NOT EXISTS node_changes (node {} PRIMARY KEY, change_number BIGINT NOT NULL)", path);
    session << fmt::format(
        "CREATE TABLE IF NOT EXISTS change_log (node {} NOT NULL, change_number BIGINT NOT NULL, path {} NOT NULL)",
        path, path);
    session << "CREATE INDEX IF NOT EXISTS change_log_by_number ON change_log (node, change_number)";

    session
        << "CREATE TABLE IF NOT EXISTS users (uid TEXT PRIMARY KEY, email TEXT NOT NULL, created_ms BIGINT NOT NULL)";
    session << "CREATE TABLE IF NOT EXISTS credentials (email TEXT PRIMARY KEY, uid TEXT NOT NULL, "
               "password_hash TEXT NOT NULL)";
    session << "CREATE INDEX IF NOT EXISTS credentials_by_user ON credentials (uid)";
    // Tokens are kept as their SHA-256, so that the database never holds one that works.
    session << "CREATE TABLE IF NOT EXISTS tokens (token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL)";
    session << "CREATE INDEX IF NOT EXISTS tokens_by_user ON tokens (uid)";
    session << "CREATE TABLE IF NOT EXISTS sign_in_failures (email TEXT NOT NULL, at_ms BIGINT NOT NULL)";
    session << "CREATE INDEX IF NOT EXISTS sign_in_failures_by_email ON sign_in_failures (email)";
    session << "CREATE TABLE IF NOT EXISTS sign_in_locks (email TEXT PRIMARY KEY, until_ms BIGINT NOT NULL)";
    // Sign-in through another provider ("google.com", "apple.com"), by the subject that provider names the user by.
    session << "CREATE TABLE IF NOT EXISTS provider_links (provider TEXT NOT NULL, subject TEXT NOT NULL, "
               "uid TEXT NOT NULL, PRIMARY KEY (provider, subject))";
    session << "CREATE INDEX IF NOT EXISTS provider_links_by_user ON provider_links (uid)";
    // Password-reset links, by the SHA-256 of their token, and when each credential was last mailed one.
    session << "CREATE TABLE IF NOT EXISTS password_resets (token_hash TEXT PRIMARY KEY, email TEXT NOT NULL, "
               "expires_ms BIGINT NOT NULL)";
    session << "CREATE INDEX IF NOT EXISTS password_resets_by_email ON password_resets (email)";
    session << "CREATE TABLE IF NOT EXISTS reset_mails (email TEXT NOT NULL, at_ms BIGINT NOT NULL)";
    session << "CREATE INDEX IF NOT EXISTS reset_mails_by_email ON reset_mails (email)";
    // The sandbox's payments. A creation request is known again by its idempotence key and the SHA-256 of its
    // body; amounts are in minor units, and a time of 0 is one that has not come.
    session << "CREATE TABLE IF NOT EXISTS sandbox_payments (id TEXT PRIMARY KEY, idempotence_key TEXT NOT NULL "
               "UNIQUE, request_hash TEXT NOT NULL, status TEXT NOT NULL, capture_on_confirm INTEGER NOT NULL, "
               "amount_minor BIGINT NOT NULL, currency TEXT NOT NULL, description TEXT NOT NULL, return_url TEXT "
               "NOT NULL, metadata TEXT NOT NULL, created_ms BIGINT NOT NULL, decided_ms BIGINT NOT NULL, "
               "captured_ms BIGINT NOT NULL, capture_key TEXT NOT NULL)";
}

}  // namespace velmora::server
