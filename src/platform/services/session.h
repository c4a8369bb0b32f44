// The signed-in session, and the file in the device folder that keeps it across launches. The file holds the token,
// so it is readable by its owner alone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora::services {

struct Session {
    std::string uid;
    std::string token;
    std::string email;
    std::vector<std::string> providers;
};

namespace session_file {

// Nothing when there is no file; a damaged one is logged and means the same.
std::optional<Session> Load(const std::filesystem::path& folder);
// Writes the session, or removes the file for nobody.
void Store(const std::filesystem::path& folder, const std::optional<Session>& session);

}  // namespace session_file
}  // namespace velmora::services
