/*
 * Takes compact tokens apart, signs new ones and checks signatures. Parsing and checking are
 * separate steps: a parsed token's claims prove nothing until IsRs256SignedBy has accepted it.
 */
#include "server/signed_tokens.h"

// The token library's header defines functions outside its templates, so this file alone includes it.
#include <jwt/algorithm.hpp>

#include <stdexcept>

#include "platform/text/encodings.h"
#include "platform/text/strings.h"

namespace velmora::server {
namespace {

constexpr std::size_t kLongestToken = 16 * 1024;

std::optional<nlohmann::json> ObjectPart(std::string_view encoded) {
    const auto decoded = text::FromBase64Url(encoded);
    if (!decoded) return std::nullopt;
    // Parsing without exceptions gives a discarded value for bad JSON, which is not an object and
    // so fails the next test too.
    auto json = nlohmann::json::parse(*decoded, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    return json;
}

}  // namespace

std::optional<CompactToken> ParseCompactToken(std::string_view token) {
    if (token.size() > kLongestToken) return std::nullopt;
    const auto parts = text::Split(token, '.');
    if (parts.size() != 3 || parts[2].empty()) return std::nullopt;
    auto header = ObjectPart(parts[0]);
    auto claims = ObjectPart(parts[1]);
    if (!header || !claims || !text::FromBase64Url(parts[2])) return std::nullopt;
    // The signed text is joined from the parts as received, because writing the JSON out again
    // could change its bytes and break the signature.
    return CompactToken{std::move(*header), std::move(*claims), parts[0] + "." + parts[1], parts[2]};
}

std::string SignRs256(const nlohmann::json& header, const nlohmann::json& claims, const std::string& privatePem) {
    const std::string input = text::Base64Url(header.dump()) + "." + text::Base64Url(claims.dump());
    const auto [signature, error] = jwt::PEMSign<jwt::algo::RS256>::sign(privatePem, input);
    if (error) throw std::runtime_error("cannot sign a token: " + error.message());
    return input + "." + text::Base64Url(signature);
}

// The algorithm is fixed here, so the header's "alg" has no say in how the signature is checked.
bool IsRs256SignedBy(const CompactToken& token, const std::string& publicPem) {
    const auto [isValid, error] =
        jwt::PEMSign<jwt::algo::RS256>::verify(publicPem, token.signingInput, token.signature);
    return isValid && !error;
}

}  // namespace velmora::server
