/*
 * Makes one GET request and returns its status and body, after checking the scheme and host of the
 * address. FetchUrl runs IsFetchableAddress before it creates a handle, so a refused address
 * causes no traffic. Both address checks use curl's URL parser rather than a text search, and the
 * owning pointers free curl's objects on every return and throw.
 */
#include "server/web_fetch.h"

#include <curl/curl.h>

#include <memory>
#include <stdexcept>

#include "platform/text/strings.h"

namespace velmora::server {
namespace {

constexpr long kTimeoutSeconds = 10;
constexpr std::size_t kLongestBody = 1 << 20;

struct CurlFree {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct PartFree {
    void operator()(char* part) const { curl_free(part); }
};

// A part that cannot be read comes back empty, which matches no scheme or host below. Lower case
// lets HTTPS or Localhost match the lower-case literals.
std::string UrlPart(CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, 0) != CURLUE_OK) return {};
    const std::unique_ptr<char, PartFree> part(raw);
    return text::Lower(part.get());
}

bool IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "[::1]" || host.starts_with("127.");
}

// Curl takes a returned count other than the one it offered as a write error, so the 0 aborts the
// transfer and FetchUrl throws. A body of exactly 1048576 bytes still fits; one more byte fails.
size_t Append(char* data, size_t size, size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + size * count > kLongestBody) return 0;
    body.append(data, size * count);
    return size * count;
}

}  // namespace

bool IsLoopbackUrl(std::string_view text) {
    const std::unique_ptr<CURLU, UrlFree> url(curl_url());
    const std::string copy(text);
    // The flag lets schemes that curl cannot transfer parse too, so the answer rests on the host
    // alone.
    return url && curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
           IsLoopbackHost(UrlPart(url.get(), CURLUPART_HOST));
}

bool IsFetchableAddress(std::string_view text) {
    const std::unique_ptr<CURLU, UrlFree> url(curl_url());
    const std::string copy(text);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) return false;
    const std::string scheme = UrlPart(url.get(), CURLUPART_SCHEME);
    return scheme == "https" || (scheme == "http" && IsLoopbackHost(UrlPart(url.get(), CURLUPART_HOST)));
}

Fetched FetchUrl(const std::string& url) {
    if (!IsFetchableAddress(url)) throw std::runtime_error("neither HTTPS nor loopback");
    const std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl) throw std::runtime_error("curl cannot start");
    Fetched fetched;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &fetched.body);
    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK) throw std::runtime_error(curl_easy_strerror(result));
    // An HTTP error such as 404 still ends in CURLE_OK and does not throw, so the caller has to
    // look at the status.
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &fetched.status);
    return fetched;
}

}  // namespace velmora::server
