// The rules every transfer of the game follows, whichever code runs it: HTTP and HTTPS only, no redirects, TLS
// always verified, and a limit on connecting. Internal to the services.
#pragma once

#include <curl/curl.h>

namespace velmora::services {

inline constexpr long kConnectTimeoutMilliseconds = 15000;

inline void ApplyTransportPolicy(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMilliseconds);
}

}  // namespace velmora::services
