// The addresses and passwords under which the game's accounts are known to the authentication service. The player
// never sees them: a guest's come from the device id, a VK ID player's from the VK user id, and a typed e-mail
// address is known only by its hash.
#pragma once

#include <string>
#include <string_view>

namespace velmora::account {

// The first 16 hexadecimal digits of SHA-256(id + salt).
std::string GenerateSecurePassword(std::string_view id, std::string_view salt);
// SHA-256 of the text, as 64 lower-case hexadecimal digits.
std::string ComputeSha256Hash(std::string_view text);

std::string GuestAddress(std::string_view deviceId, std::string_view derivedMailDomain);
std::string VkAddress(std::string_view vkUserId, std::string_view derivedMailDomain);
// The typed address trimmed and lower-cased, hashed, at the account mail domain.
std::string EmailAccountAddress(std::string_view typed, std::string_view accountMailDomain);

}  // namespace velmora::account
