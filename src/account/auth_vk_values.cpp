// The values of the VK ID flow that need no screen: the PKCE verifier and challenge, the state, the addresses, and
// what the game reads out of a deep link and out of the token answer.
#include <nlohmann/json.hpp>

#include "account/auth.h"
#include "platform/text/encodings.h"

namespace velmora {
namespace {

constexpr std::string_view kVerifierAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
constexpr std::size_t kVerifierLength = 50;
constexpr std::size_t kStateLength = 8;

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string Auth::GenerateVerifier() {
    std::string verifier;
    verifier.reserve(kVerifierLength);
    for (std::size_t i = 0; i < kVerifierLength; ++i) {
        verifier += kVerifierAlphabet[text::SecureRandomBelow(static_cast<std::uint32_t>(kVerifierAlphabet.size()))];
    }
    return verifier;
}

std::string Auth::GenerateChallenge(std::string_view verifier) {
    return text::Base64Url(text::Sha256(verifier));
}

std::string Auth::GenerateState() {
    return text::NewGuid().substr(0, kStateLength);
}

std::string Auth::RedirectAddress(std::string_view webPagesAddress) {
    std::string params = text::Base64("vkid.personal_info");
    std::erase(params, '=');
    return std::string(webPagesAddress) + "/Test/vk_callback.html?oauth2_params=" + params;
}

std::string Auth::AuthorizeAddress(std::string_view vkIdAddress, std::string_view clientId, std::string_view state,
                                   std::string_view challenge, std::string_view redirectAddress) {
    std::string url(vkIdAddress);
    url += "/authorize?state=";
    url += state;
    url += "&response_type=code&code_challenge=";
    url += challenge;
    url += "&code_challenge_method=S256&client_id=";
    url += clientId;
    url += "&redirect_uri=";
    url += text::UrlEscape(redirectAddress);
    url += "&lang_id=0&scheme=bright_light";
    return url;
}

std::string Auth::ExtractParam(std::string_view url, std::string_view name) {
    const std::size_t query = url.find('?');
    if (query == std::string_view::npos) return {};
    std::size_t start = query + 1;
    while (start <= url.size()) {
        const std::size_t end = std::min(url.find('&', start), url.size());
        const std::string_view parameter = url.substr(start, end - start);
        if (parameter.size() > name.size() && parameter.starts_with(name) && parameter[name.size()] == '=') {
            return std::string(parameter.substr(name.size() + 1));
        }
        start = end + 1;
    }
    return {};
}

std::string Auth::ExtractJsonValue(std::string_view json, std::string_view key) {
    const auto document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object()) return {};
    const auto member = document.find(key);
    if (member == document.end()) return {};
    if (member->is_number_unsigned()) return std::to_string(member->get<std::uint64_t>());
    if (member->is_number_integer() && member->get<std::int64_t>() >= 0) {
        return std::to_string(member->get<std::int64_t>());
    }
    if (member->is_string() && IsDigits(member->get_ref<const std::string&>())) return member->get<std::string>();
    return {};
}

}  // namespace velmora
