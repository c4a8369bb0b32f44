// Remote configuration: string values by key, fetched from the game's server and used once activated.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/task.h"

namespace velmora::services {

class RemoteConfig {
public:
    static RemoteConfig& Default();

    Task<> SetSettings(int fetchTimeoutMilliseconds, int minimumFetchIntervalMilliseconds);
    // Fails when the server cannot be reached within the fetch time-out.
    Task<> Fetch();
    // Makes the fetched values the ones GetString reads; true when they changed.
    Task<bool> Activate();
    // Empty for an unknown key.
    std::string GetString(std::string_view key) const;
};

}  // namespace velmora::services
