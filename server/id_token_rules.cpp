/*
 * Names the first fault in an ID token's decoded header or claims, or nothing. Each field's type
 * is tested before its value is read, so unexpected JSON becomes a fault and not an exception.
 */
#include "server/id_token_rules.h"

#include <nlohmann/json.hpp>

namespace velmora::server {
namespace {

// The audience may be one string or a list; in a list one equal entry is enough, and entries that
// are not strings are passed over.
bool HoldsAudience(const nlohmann::json& audience, std::string_view clientId) {
    if (audience.is_string()) return audience.get_ref<const std::string&>() == clientId;
    if (!audience.is_array()) return false;
    for (const auto& entry : audience) {
        if (entry.is_string() && entry.get_ref<const std::string&>() == clientId) return true;
    }
    return false;
}

bool IsText(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() && !found->get_ref<const std::string&>().empty();
}

}  // namespace

std::optional<std::string> IdTokenHeaderFault(const nlohmann::json& header) {
    if (!header.contains("alg") || header["alg"] != "RS256") return "the algorithm is not RS256";
    if (!IsText(header, "kid")) return "no key id";
    return std::nullopt;
}

std::optional<std::string> IdTokenClaimsFault(const nlohmann::json& claims, std::string_view issuer,
                                              std::string_view clientId, std::int64_t nowMs) {
    if (!IsText(claims, "iss") || claims["iss"].get_ref<const std::string&>() != issuer) return "another issuer";
    if (!claims.contains("aud") || !HoldsAudience(claims["aud"], clientId)) return "another audience";
    const auto expiry = claims.find("exp");
    if (expiry == claims.end() || !expiry->is_number()) return "no expiry";
    // With an expiry of 1000 and the leeway of 60, the token is still taken at 1059999 ms and
    // refused from 1060000 ms on.
    if (expiry->get<double>() + static_cast<double>(kIdTokenLeewaySeconds) <= static_cast<double>(nowMs) / 1000.0) {
        return "expired";
    }
    const auto notBefore = claims.find("nbf");
    // May be absent, but must be a number if given. A start of 1000 is accepted from 940000 ms on.
    if (notBefore != claims.end() &&
        (!notBefore->is_number() ||
         notBefore->get<double>() - static_cast<double>(kIdTokenLeewaySeconds) > static_cast<double>(nowMs) / 1000.0)) {
        return "not valid yet";
    }
    if (!IsText(claims, "sub")) return "no subject";
    return std::nullopt;
}

}  // namespace velmora::server
