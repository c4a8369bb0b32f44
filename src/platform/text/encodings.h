// Hashes, the text forms of bytes, and secrets from the system's cryptographic source.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::text {

// The 32 bytes of the digest.
std::string Sha256(std::string_view bytes);

// Lower-case digits.
std::string Hex(std::string_view bytes);

std::string Base64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);
// The URL-safe alphabet, without padding.
std::string Base64Url(std::string_view bytes);
std::optional<std::string> FromBase64Url(std::string_view text);

// As a value in a query or a form: reserved bytes become "%" and two lower-case digits.
std::string UrlEscape(std::string_view text);
// Adds "name=value" to a URL-encoded form, both escaped, after a "&" when the form holds a field already.
void AppendFormField(std::string& form, std::string_view name, std::string_view value);
// Reads such a value back; "+" stands for a blank.
std::string UrlUnescape(std::string_view text);

std::string SecureRandomBytes(std::size_t count);
std::uint32_t SecureRandomBelow(std::uint32_t bound);
// A random GUID in its 36-character form.
std::string NewGuid();

}  // namespace velmora::text
