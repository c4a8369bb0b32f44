#include "platform/system/addresses_for_log.h"

#include <algorithm>

namespace velmora::addresses_for_log {
namespace {

bool IsSchemeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.';
}

// The length of the scheme before its ":", or 0 when the address does not open with one.
std::size_t SchemeLength(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == 0 || colon == std::string_view::npos) return 0;
    const std::string_view scheme = url.substr(0, colon);
    return std::all_of(scheme.begin(), scheme.end(), IsSchemeCharacter) ? colon : 0;
}

// Everything after "scheme:" up to the query or fragment, which are where secrets travel.
std::string_view BeforeQuery(std::string_view rest) {
    return rest.substr(0, std::min(rest.find('?'), rest.find('#')));
}

}  // namespace

std::string Link(std::string_view url) {
    const std::size_t scheme = SchemeLength(url);
    if (scheme == 0) return "(not a link)";
    std::string_view rest = BeforeQuery(url.substr(scheme + 1));
    if (!rest.starts_with("//")) return std::string(url.substr(0, scheme + 1));
    rest.remove_prefix(2);
    std::string_view host = rest.substr(0, rest.find('/'));
    // A user name or password before the host is no one's business either.
    if (const std::size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    return std::string(url.substr(0, scheme)) + "://" + std::string(host);
}

std::string Path(std::string_view url) {
    const std::size_t scheme = SchemeLength(url);
    std::string_view rest = BeforeQuery(scheme == 0 ? url : url.substr(scheme + 1));
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    return rest.empty() ? "/" : std::string(rest);
}

}  // namespace velmora::addresses_for_log
