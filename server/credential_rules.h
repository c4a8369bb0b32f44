// What the server takes as an e-mail address and a password.
#pragma once

#include <string>
#include <string_view>

namespace velmora::server {

inline constexpr std::size_t kShortestPassword = 6;

// A local part and a domain of at least two labels, without blanks or control characters.
bool IsEmailAddress(std::string_view address);
// At least kShortestPassword characters (not bytes).
bool IsLongEnough(std::string_view password);
// Addresses are compared without regard to the case of ASCII letters, and kept in lower case.
std::string CanonicalEmail(std::string_view address);

}  // namespace velmora::server
