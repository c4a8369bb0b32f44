/*
 * Creates and drops per-test databases through short-lived libpq connections to the cluster's own
 * database. The constructor reads the cluster address once and keeps it, so the destructor can
 * connect again to drop what was made. With no address, neither contacts PostgreSQL and the name
 * is just a file path.
 */
#include "test_database.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>

namespace velmora::server::testing_support {
namespace {

constexpr std::string_view kClusterDatabase = "/postgres";

// Runs one statement on the cluster's own database.
void RunOnCluster(const std::string& cluster, const std::string& statement) {
    // PQconnectdb returns an object for a failed connection too; it holds the error text and must
    // still go to PQfinish, which the deleter does on the throw path as well.
    const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(cluster.c_str()), &PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK) {
        throw std::runtime_error("cannot reach PostgreSQL: " + std::string(PQerrorMessage(connection.get())));
    }
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection.get(), statement.c_str()), &PQclear);
    // Statements that return rows end in another status, so a SELECT would throw here even when it
    // succeeds.
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        throw std::runtime_error(statement + ": " + PQerrorMessage(connection.get()));
    }
}

std::string RandomName() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 35);
    std::string name = "test_";
    // PostgreSQL folds unquoted names to lower case, so this alphabet keeps the created name equal
    // to the one put in the address.
    for (int i = 0; i < 16; ++i) name += "0123456789abcdefghijklmnopqrstuvwxyz"[digit(device)];
    return name;
}

}  // namespace

std::string PostgresqlCluster() {
    const char* file = std::getenv("VELMORA_TEST_POSTGRESQL");
    if (!file || !*file) return {};
    std::ifstream stream(file);
    std::string address;
    std::getline(stream, address);
    // A file that cannot be read gives an empty line and throws here too. The check also keeps the
    // subtraction of lengths in the constructor from underflowing.
    if (!address.ends_with(kClusterDatabase)) throw std::runtime_error(std::string("no cluster address in ") + file);
    return address;
}

TestDatabase::TestDatabase(const std::filesystem::path& folder) : _cluster(PostgresqlCluster()) {
    if (_cluster.empty()) {
        _name = (folder / "velmora.db").string();
        return;
    }
    _database = RandomName();
    RunOnCluster(_cluster, "CREATE DATABASE " + _database);
    // Only the last part changes: "…/postgres" becomes "…/test_" and the 16 random characters.
    _name = _cluster.substr(0, _cluster.size() - kClusterDatabase.size()) + "/" + _database;
}

TestDatabase::~TestDatabase() {
    if (_database.empty()) return;
    try {
        // FORCE ends sessions still open on the database, which would otherwise make the drop
        // fail.
        RunOnCluster(_cluster, "DROP DATABASE IF EXISTS " + _database + " WITH (FORCE)");
    } catch (const std::exception&) {
        // The cluster goes with the run anyway.
    }
}

}  // namespace velmora::server::testing_support
