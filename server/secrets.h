// The random names the server hands out, and the form in which it keeps session tokens.
#pragma once

#include <string>
#include <string_view>

namespace velmora::server {

// 28 letters and digits.
std::string NewUid();
// 32 random bytes in URL-safe Base64.
std::string NewToken();
// The SHA-256 of a token in hexadecimal: what the database keeps, so that reading it gives no working token.
std::string TokenHash(std::string_view token);

}  // namespace velmora::server
