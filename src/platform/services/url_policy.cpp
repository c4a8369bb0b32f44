/*
 * Decides whether a URL may be requested, by letting libcurl take it apart and then looking at its
 * scheme and host. RefusalOf drives the rest: it reads each part through Part and asks
 * IsLoopbackHost only when the scheme is plain HTTP.
 */
#include "platform/services/url_policy.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

#include "platform/text/strings.h"

namespace velmora::services {
namespace {

struct FreeUrl {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct FreeText {
    void operator()(char* text) const { curl_free(text); }
};

std::optional<std::string> Part(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK) return std::nullopt;
    const std::unique_ptr<char, FreeText> owned(value);
    // The copy is made before `owned` frees libcurl's string.
    return std::string(value);
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
    if (text::Lower(host) == "localhost") return true;
    // libcurl gives an IPv6 host in its brackets, which inet_pton does not take: "[::1]" is
    // checked as "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        const std::string address(host.substr(1, host.size() - 2));
        in6_addr parsed{};
        return ::inet_pton(AF_INET6, address.c_str(), &parsed) == 1 && IN6_IS_ADDR_LOOPBACK(&parsed);
    }
    const std::string address(host);
    in_addr parsed{};
    return ::inet_pton(AF_INET, address.c_str(), &parsed) == 1 && (ntohl(parsed.s_addr) >> 24) == 127;
}

std::optional<std::string> RefusalOf(std::string_view url) {
    const std::unique_ptr<CURLU, FreeUrl> parsed(curl_url());
    const std::string text(url);
    // With no flags set libcurl guesses no scheme, so "example.com/a" fails here.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        return "not a URL: " + text;
    }
    const std::string scheme = text::Lower(Part(parsed.get(), CURLUPART_SCHEME).value_or(""));
    if (scheme == "https") return std::nullopt;
    if (scheme != "http") return "only HTTP and HTTPS are allowed: " + text;
    if (IsLoopbackHost(Part(parsed.get(), CURLUPART_HOST).value_or(""))) return std::nullopt;
    return "plain HTTP is refused except to this machine; use HTTPS: " + text;
}

}  // namespace velmora::services
