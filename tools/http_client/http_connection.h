// One connection to a server over libcurl, kept from one request to the next. A request is prepared on it and then
// run either here, to its end, or beside many others in a multi handle that its handle is added to.
#pragma once

#include <curl/curl.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velmora::http_client {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct Request {
    std::string method = "GET";
    std::string url;
    std::string body;
    // Sent as a bearer token when there is one.
    std::string token;
    Headers headers;
    // "host!127.0.1.3": the loopback address that the connection leaves from; any when empty.
    std::string source;
};

struct Answer {
    // 0 when no answer came.
    long status = 0;
    std::string body;
    // Names in lower case.
    std::map<std::string, std::string> headers;
};

class Connection {
public:
    // Throws when libcurl cannot make a handle.
    Connection();
    // libcurl holds pointers into the prepared request and the answer, so a connection stays where it was made.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Sets the next request up; the request stays with the connection until its answer is taken.
    void Prepare(Request request);
    // Runs the prepared request on this thread; libcurl's result.
    CURLcode Perform();
    // The answer of the request that ended with `result`.
    Answer Finished(CURLcode result);

    CURL* Handle() const { return _easy.get(); }

private:
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _easy;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> _headerList{nullptr, &curl_slist_free_all};
    Request _request;
    Answer _answer;
};

}  // namespace velmora::http_client
