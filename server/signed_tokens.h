// Compact JSON Web Tokens signed with RS256, the only kind the server makes or accepts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace velmora::server {

struct CompactToken {
    nlohmann::json header;
    nlohmann::json claims;
    // The two encoded parts and the dot between them: what the signature covers.
    std::string signingInput;
    // Still in URL-safe Base64.
    std::string signature;
};

// Three parts, the first two JSON objects; nothing for anything else. The signature is not checked here.
std::optional<CompactToken> ParseCompactToken(std::string_view token);

// Throws std::runtime_error when the key does not sign.
std::string SignRs256(const nlohmann::json& header, const nlohmann::json& claims, const std::string& privatePem);

bool IsRs256SignedBy(const CompactToken& token, const std::string& publicPem);

}  // namespace velmora::server
