#include "account/derived_credentials.h"

#include "platform/text/encodings.h"
#include "platform/text/strings.h"

namespace velmora::account {

constexpr std::size_t kPasswordLength = 16;

std::string GenerateSecurePassword(std::string_view id, std::string_view salt) {
    return ComputeSha256Hash(std::string(id) + std::string(salt)).substr(0, kPasswordLength);
}

std::string ComputeSha256Hash(std::string_view text) {
    return text::Hex(text::Sha256(text));
}

std::string GuestAddress(std::string_view deviceId, std::string_view derivedMailDomain) {
    return "guest_" + std::string(deviceId) + "@" + std::string(derivedMailDomain);
}

std::string VkAddress(std::string_view vkUserId, std::string_view derivedMailDomain) {
    return "vk_" + std::string(vkUserId) + "@" + std::string(derivedMailDomain);
}

std::string EmailAccountAddress(std::string_view typed, std::string_view accountMailDomain) {
    return ComputeSha256Hash(text::Lower(text::Trim(typed))) + "@" + std::string(accountMailDomain);
}

}  // namespace velmora::account
