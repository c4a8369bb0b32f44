/*
 * Wraps libsodium's password hashing; the resulting string carries its own salt and limits, so
 * checking needs nothing else.
 */
#include "server/passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace velmora::server {

std::string HashPassword(std::string_view password) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("no memory to hash a password");
    }
    return hash;
}

bool IsPasswordOf(std::string_view hash, std::string_view password) {
    // libsodium reads the hash as a C string, and a string_view need not end in a null.
    const std::string terminated(hash);
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

}  // namespace velmora::server
