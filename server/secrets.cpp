/*
 * Makes ids and tokens from the platform's secure random source, and hashes tokens for keeping.
 */
#include "server/secrets.h"

#include "platform/text/encodings.h"

namespace velmora::server {
namespace {

constexpr std::string_view kUidAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kUidLength = 28;
constexpr std::size_t kTokenBytes = 32;

}  // namespace

std::string NewUid() {
    std::string uid;
    for (std::size_t i = 0; i < kUidLength; ++i) {
        uid += kUidAlphabet[text::SecureRandomBelow(static_cast<std::uint32_t>(kUidAlphabet.size()))];
    }
    return uid;
}

std::string NewToken() {
    return text::Base64Url(text::SecureRandomBytes(kTokenBytes));
}

// Unsalted, so that the same token always gives the same hash and its row can be found by it.
std::string TokenHash(std::string_view token) {
    return text::Hex(text::Sha256(token));
}

}  // namespace velmora::server
