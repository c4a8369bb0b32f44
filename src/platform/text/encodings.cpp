/*
 * Turns bytes into digests, hex, Base64 and URL-escaped text, reads the last two back, and draws
 * random values from libsodium. Each Base64 variant passes through one shared encoder and decoder,
 * while escaping and GUIDs build on Hex. Only the random functions start libsodium first. Bad
 * Base64 gives nothing, whereas malformed URL escapes stay in the text as they are.
 */
#include "platform/text/encodings.h"

#include <fmt/core.h>
#include <sodium.h>

#include <charconv>
#include <stdexcept>

namespace velmora::text {
namespace {

// An empty view may hold a null pointer; "" gives libsodium a valid address to go with the length
// 0.
const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.empty() ? "" : text.data());
}

unsigned char* Buffer(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

void StartSodium() {
    // The static runs sodium_init once, even when threads race; its result 1, for a library
    // already started, counts as success. After a failure each later call throws again.
    static const bool isStarted = sodium_init() >= 0;
    if (!isStarted) throw std::runtime_error("the system has no source of randomness");
}

std::string EncodeBase64(std::string_view bytes, int variant) {
    // The length includes the NUL that libsodium writes, which pop_back removes: three bytes take
    // 4 characters and the NUL, 5 in all.
    std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), Bytes(bytes), bytes.size(), variant);
    text.pop_back();
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text, int variant) {
    if (text.empty()) return "";
    // Base64 never decodes to more bytes than it has characters, so this is room enough; "TWFu"
    // reserves 4 and the resize keeps 3.
    std::string bytes(text.size(), '\0');
    std::size_t size = 0;
    // No characters are set to be ignored and no end pointer is taken, so a line break or trailing
    // text fails the whole decoding.
    if (sodium_base642bin(Buffer(bytes), bytes.size(), text.data(), text.size(), nullptr, &size, nullptr, variant)) {
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

}  // namespace

std::string Sha256(std::string_view bytes) {
    std::string digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(Buffer(digest), Bytes(bytes), bytes.size());
    return digest;
}

std::string Hex(std::string_view bytes) {
    std::string text(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), Bytes(bytes), bytes.size());
    text.pop_back();
    return text;
}

std::string Base64(std::string_view bytes) {
    return EncodeBase64(bytes, sodium_base64_VARIANT_ORIGINAL);
}

std::optional<std::string> FromBase64(std::string_view text) {
    return DecodeBase64(text, sodium_base64_VARIANT_ORIGINAL);
}

std::string Base64Url(std::string_view bytes) {
    return EncodeBase64(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

std::optional<std::string> FromBase64Url(std::string_view text) {
    return DecodeBase64(text, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

// Works byte by byte, so a character beyond ASCII becomes several escapes: "é" gives "%c3%a9".
std::string UrlEscape(std::string_view text) {
    std::string result;
    for (const char c : text) result += IsUnreserved(c) ? std::string(1, c) : "%" + Hex({&c, 1});
    return result;
}

void AppendFormField(std::string& form, std::string_view name, std::string_view value) {
    if (!form.empty()) form += '&';
    form += UrlEscape(name);
    form += '=';
    form += UrlEscape(value);
}

std::string UrlUnescape(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = 0;
        const char* digits = text.data() + i + 1;
        // from_chars must consume both digits, so "%4z" and a "%4" at the end keep their percent
        // sign.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            result.push_back(static_cast<char>(byte));
            i += 2;
        } else {
            result.push_back(text[i] == '+' ? ' ' : text[i]);
        }
    }
    return result;
}

std::string SecureRandomBytes(std::size_t count) {
    StartSodium();
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), count);
    return bytes;
}

std::uint32_t SecureRandomBelow(std::uint32_t bound) {
    StartSodium();
    return randombytes_uniform(bound);
}

std::string NewGuid() {
    // Of the 32 digits, number 12 gives way to the version 4 and number 16 to a variant digit, one
    // of 8, 9, a and b; the other 30 stay random.
    const std::string digits = Hex(SecureRandomBytes(16));
    return fmt::format("{}-{}-4{}-{}{}-{}", digits.substr(0, 8), digits.substr(8, 4), digits.substr(13, 3),
                       "89ab"[SecureRandomBelow(4)], digits.substr(17, 3), digits.substr(20));
}

}  // namespace velmora::text
