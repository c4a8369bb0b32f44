/*
 * Sends HTTP requests over one libcurl handle that is kept from request to request. The order is
 * Prepare, Perform, Finished: the callbacks fill _answer during the transfer, and Finished hands
 * it out. Options stay on a kept handle, so Prepare sets them anew each time.
 */
#include "http_connection.h"

#include <stdexcept>
#include <string_view>

#include "platform/text/strings.h"

namespace velmora::http_client {
namespace {

constexpr long kTimeoutSeconds = 60;

// A body may come in several pieces, so each is appended. Returning anything but the number of
// bytes given would make libcurl fail the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// A status line such as "HTTP/1.1 200 OK" has no colon and is passed over. When a header is
// repeated, the last value stays.
size_t AppendHeader(char* data, size_t size, size_t count, void* target) {
    const std::string_view line(data, size * count);
    const auto colon = line.find(':');
    if (colon != std::string_view::npos) {
        (*static_cast<std::map<std::string, std::string>*>(target))[text::Lower(line.substr(0, colon))] =
            text::Trim(line.substr(colon + 1));
    }
    return size * count;
}

}  // namespace

Connection::Connection() : _easy(curl_easy_init(), &curl_easy_cleanup) {
    if (!_easy) throw std::runtime_error("libcurl cannot start");
}

void Connection::Prepare(Request request) {
    // libcurl keeps pointers to the body and the header list, not copies, so members hold both
    // until the transfer ends.
    _request = std::move(request);
    _answer = {};
    curl_slist* list = nullptr;
    const auto add = [&list](const std::string& header) { list = curl_slist_append(list, header.c_str()); };
    if (!_request.token.empty()) add("Authorization: Bearer " + _request.token);
    for (const auto& [name, value] : _request.headers) add(name + ": " + value);
    // The server answers a large body only once it has read it, so curl need not ask first.
    add("Expect:");
    _headerList.reset(list);

    CURL* easy = _easy.get();
    curl_easy_setopt(easy, CURLOPT_URL, _request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, _request.method.c_str());
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    if (!_request.body.empty() || _request.method == "POST" || _request.method == "PUT") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
    } else {
        // A kept handle would otherwise send the body of its last request again.
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, _headerList.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &_answer.body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &AppendHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &_answer.headers);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Null clears the source address that an earlier request may have set.
    curl_easy_setopt(easy, CURLOPT_INTERFACE, _request.source.empty() ? nullptr : _request.source.c_str());
}

CURLcode Connection::Perform() {
    return curl_easy_perform(_easy.get());
}

Answer Connection::Finished(CURLcode result) {
    // After a failed transfer the status is not filled in, but any body and headers that arrived
    // are still returned.
    if (result == CURLE_OK) curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &_answer.status);
    return std::move(_answer);
}

}  // namespace velmora::http_client
