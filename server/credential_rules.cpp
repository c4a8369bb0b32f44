/*
 * Judges typed e-mail addresses and passwords, and folds addresses to one spelling. An address is
 * cut at its first "@" and measured in bytes; both halves are then decoded and tested character by
 * character, and last the domain is split into labels.
 */
#include "server/credential_rules.h"

#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace velmora::server {
namespace {

constexpr std::size_t kLongestAddress = 254;
constexpr std::size_t kLongestLocalPart = 64;

bool IsAddressCharacter(char32_t character) {
    // ASCII is held to a list of refused signs, while other characters pass unless they are
    // blanks, controls or the replacement character.
    if (character < 0x80) {
        return character > 0x20 && character != 0x7F &&
               std::string_view("()<>[]\\,;:\"@").find(char(character)) == std::string_view::npos;
    }
    return character != text::kReplacementCharacter && !text::IsControl(character) && !text::IsSpace(character);
}

bool IsDomain(std::string_view domain) {
    const auto labels = text::Split(domain, '.');
    if (labels.size() < 2) return false;
    for (const auto& label : labels) {
        if (label.empty() || label.front() == '-' || label.back() == '-') return false;
    }
    return true;
}

}  // namespace

bool IsEmailAddress(std::string_view address) {
    const auto at = address.find('@');
    // The position of the "@" is also the byte length of the local part, so 0 means that it is
    // empty. A second "@" lands in the domain half and is refused there by IsAddressCharacter.
    if (at == std::string_view::npos || at == 0 || at > kLongestLocalPart || address.size() > kLongestAddress) {
        return false;
    }
    for (const char32_t character : text::Decode(address.substr(0, at))) {
        if (!IsAddressCharacter(character)) return false;
    }
    for (const char32_t character : text::Decode(address.substr(at + 1))) {
        if (!IsAddressCharacter(character)) return false;
    }
    return IsDomain(address.substr(at + 1));
}

bool IsLongEnough(std::string_view password) {
    return text::Decode(password).size() >= kShortestPassword;
}

std::string CanonicalEmail(std::string_view address) {
    std::string canonical(address);
    for (char& c : canonical) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return canonical;
}

}  // namespace velmora::server
