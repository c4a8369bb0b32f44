// RSA keys in the forms that ID tokens need: PEM to sign and to check, and the JWK's modulus and exponent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::server {

struct RsaKeyPair {
    std::string privatePem;
    std::string publicPem;
    // Big-endian bytes, as a JWK's "n" and "e" carry them once decoded.
    std::string modulus;
    std::string exponent;
};

// 2048 bits. Throws std::runtime_error when OpenSSL cannot make one.
RsaKeyPair NewRsaKeyPair();
// The pair of a private key in PEM. Throws std::runtime_error when it is not an RSA key.
RsaKeyPair RsaKeyPairFromPem(const std::string& privatePem);

// The public key with this modulus and exponent; nothing when they do not make an RSA key.
std::optional<std::string> RsaPublicPem(std::string_view modulus, std::string_view exponent);

}  // namespace velmora::server
