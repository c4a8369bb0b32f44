/*
 * Keeps the one set of service settings behind a mutex, with a number that goes up at each
 * Configure so that a reader can tell that they were replaced.
 */
#include "platform/services/services.h"

#include <mutex>

#include "platform/services/configuration.h"

namespace velmora::services {
namespace {

struct Store {
    std::mutex mutex;
    Settings settings;
    int generation = 0;
};

// Never destroyed: the network threads may still read it while the process ends.
Store& TheStore() {
    static Store& store = *new Store;
    return store;
}

}  // namespace

void Configure(Settings settings) {
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    while (settings.serverAddress.ends_with('/')) settings.serverAddress.pop_back();
    store.settings = std::move(settings);
    ++store.generation;
}

const Settings& CurrentSettings() {
    return TheStore().settings;
}

namespace configuration {

// Returns a copy, so the text stays whole for the caller when Configure runs later on another
// thread.
std::string ServerAddress() {
    const std::lock_guard lock(TheStore().mutex);
    return TheStore().settings.serverAddress;
}

bool IsServerUrl(std::string_view url) {
    const std::string address = ServerAddress();
    if (address.empty() || !url.starts_with(address)) return false;
    const std::string_view rest = url.substr(address.size());
    // The address must end where a path or query begins: one ending in port 8640 does not match a
    // URL with port 86401.
    return rest.empty() || rest.front() == '/' || rest.front() == '?';
}

int Generation() {
    const std::lock_guard lock(TheStore().mutex);
    return TheStore().generation;
}

}  // namespace configuration
}  // namespace velmora::services
