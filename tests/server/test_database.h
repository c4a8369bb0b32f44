// The database of one test: a SQLite file in its folder or, when VELMORA_TEST_POSTGRESQL names the file that holds
// a PostgreSQL cluster's address, a database of its own in that cluster, dropped when the test ends.
#pragma once

#include <filesystem>
#include <string>

namespace velmora::server::testing_support {

// The cluster's address ("postgresql://…/postgres"); empty when the tests run on SQLite.
std::string PostgresqlCluster();

class TestDatabase {
public:
    explicit TestDatabase(const std::filesystem::path& folder);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // What --database takes.
    const std::string& Name() const { return _name; }
    bool IsPostgresql() const { return !_cluster.empty(); }

private:
    std::string _cluster;
    std::string _database;
    std::string _name;
};

}  // namespace velmora::server::testing_support
