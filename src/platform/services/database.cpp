/*
 * Every call here forwards to the single DatabaseClient, which holds the state, so a Database
 * object carries nothing of its own.
 */
#include "platform/services/database.h"

#include "platform/services/database_client.h"

namespace velmora::services {

Database& Database::Default() {
    static Database database;
    return database;
}

// The path is empty as in a default-made reference; only the flag marks this one as usable.
DatabaseReference Database::Root() const {
    return DatabaseReference("", true);
}

void Database::SetPersistenceEnabled(bool) {}

void Database::EndFrame() {
    DatabaseClient::Instance().EndFrame();
}

bool Database::HasPendingWrites() const {
    return DatabaseClient::Instance().HasPendingWrites();
}

void Database::WaitForPendingWrites(double seconds) {
    DatabaseClient::Instance().WaitForPendingWrites(seconds);
}

long Database::AppliedRequests() const {
    return DatabaseClient::Instance().AppliedRequests();
}

}  // namespace velmora::services
