// What makes the claims of an ID token acceptable, apart from its signature.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace velmora::server {

// How far the issuer's clock may be ahead of the server's.
inline constexpr std::int64_t kIdTokenLeewaySeconds = 60;

// Why the header may not be trusted: only RS256 with a key id is taken; nothing when it may.
std::optional<std::string> IdTokenHeaderFault(const nlohmann::json& header);

// Why the claims are refused: another issuer, an audience without the client, an expiry that has passed, a start
// still to come, no subject; nothing when they are fine.
std::optional<std::string> IdTokenClaimsFault(const nlohmann::json& claims, std::string_view issuer,
                                              std::string_view clientId, std::int64_t nowMs);

}  // namespace velmora::server
