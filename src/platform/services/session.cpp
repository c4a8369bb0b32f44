/*
 * Keeps the signed-in session as one JSON file in the device folder. Load reads the file and
 * checks every field before it gives a session, and Store replaces or removes it. With an empty
 * folder path both do nothing, so no session is kept.
 */
#include "platform/services/session.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/system/data_folders.h"
#include "platform/system/log.h"

namespace velmora::services::session_file {
namespace {

constexpr std::string_view kFileName = "session.json";

// Each type is tested before its value is taken, so a wrong one gives nothing instead of an
// exception. One bad provider refuses the whole session. The uid must not be empty, while an empty
// token, email or provider list is accepted.
std::optional<Session> FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto uid = json.find("uid");
    const auto token = json.find("token");
    const auto email = json.find("email");
    const auto providers = json.find("providers");
    if (uid == json.end() || !uid->is_string() || uid->get<std::string>().empty()) return std::nullopt;
    if (token == json.end() || !token->is_string()) return std::nullopt;
    if (email == json.end() || !email->is_string()) return std::nullopt;
    if (providers == json.end() || !providers->is_array()) return std::nullopt;
    Session session{uid->get<std::string>(), token->get<std::string>(), email->get<std::string>(), {}};
    for (const auto& provider : *providers) {
        if (!provider.is_string()) return std::nullopt;
        session.providers.push_back(provider.get<std::string>());
    }
    return session;
}

}  // namespace

std::optional<Session> Load(const std::filesystem::path& folder) {
    if (folder.empty()) return std::nullopt;
    const std::filesystem::path file = folder / kFileName;
    std::ifstream input(file, std::ios::binary);
    // A file that cannot be opened means nobody is signed in and is not logged, unlike one whose
    // contents fail the checks below.
    if (!input) return std::nullopt;
    const std::string contents{std::istreambuf_iterator<char>(input), {}};
    auto session = FromJson(nlohmann::json::parse(contents, nullptr, false));
    if (!session) log::Warning("{}: the session is damaged, so nobody is signed in", file.string());
    return session;
}

void Store(const std::filesystem::path& folder, const std::optional<Session>& session) {
    if (folder.empty()) return;
    const std::filesystem::path file = folder / kFileName;
    if (!session) {
        std::error_code error;
        // Removing a file that is not there returns false with no error set, so signing out twice
        // logs nothing.
        if (!std::filesystem::remove(file, error) && error) {
            log::Warning("Cannot remove {}: {}", file.string(), error.message());
        }
        return;
    }
    const nlohmann::json json = {
        {"uid", session->uid}, {"token", session->token}, {"email", session->email}, {"providers", session->providers}};
    data_folders::ReplaceFile(file, json.dump(), data_folders::Access::kOwnerOnly);
}

}  // namespace velmora::services::session_file
