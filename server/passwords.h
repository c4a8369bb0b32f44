// Passwords are kept as Argon2id hashes with libsodium's interactive limits: about a tenth of a second each, which
// is slow for a guesser and quick enough for the many accounts that tests make.
#pragma once

#include <string>
#include <string_view>

namespace velmora::server {

std::string HashPassword(std::string_view password);
bool IsPasswordOf(std::string_view hash, std::string_view password);

}  // namespace velmora::server
