/*
 * Finds the rate at which the database commits single-row transactions: one writer thread per
 * connection inserts until a shared end time, and the commits of all of them are divided by the
 * duration asked for.
 */
#include "bare_commits.h"

#include <soci/soci.h>

#include <atomic>
#include <thread>
#include <vector>

#include "server/sql_store.h"

namespace velmora::load {

double BareCommitRate(const std::string& database, std::size_t connections, std::chrono::milliseconds duration) {
    server::SqlStore sql(database, connections);
    sql.Write([](soci::session& session) {
        session << "CREATE TABLE IF NOT EXISTS bare_commits (n BIGINT NOT NULL)";
        // Rows of an earlier run go first, so that each run starts from an empty table.
        session << "DELETE FROM bare_commits";
    });
    std::atomic<long long> commits = 0;
    const auto end = std::chrono::steady_clock::now() + duration;
    {
        // The threads join where this block ends, so the count is complete before it is read
        // below.
        std::vector<std::jthread> writers;
        for (std::size_t i = 0; i < connections; ++i) {
            writers.emplace_back([&] {
                long long n = 0;
                while (std::chrono::steady_clock::now() < end) {
                    sql.Write([&](soci::session& session) {
                        session << "INSERT INTO bare_commits (n) VALUES (:n)", soci::use(n);
                    });
                    ++n;
                    ++commits;
                }
            });
        }
    }
    return static_cast<double>(commits.load()) / std::chrono::duration<double>(duration).count();
}

}  // namespace velmora::load
