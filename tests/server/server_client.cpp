#include "server_client.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "platform/text/strings.h"

namespace velmora::server::testing_support {
namespace {

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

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

nlohmann::json Reply::Json() const {
    return nlohmann::json::parse(body, nullptr, false);
}

int Reply::Code() const {
    const auto json = Json();
    return json.is_object() && json.contains("code") ? json["code"].get<int>() : 0;
}

std::int64_t Reply::Change() const {
    const auto found = headers.find("x-velmora-change");
    return found == headers.end() ? -1 : std::stoll(found->second);
}

Reply Client::Call(const std::string& method, const std::string& path, const std::string& body,
                   const std::string& token, const Headers& headers) const {
    std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    std::unique_ptr<curl_slist, ListCleanup> list;
    const auto addHeader = [&](const std::string& header) {
        list.reset(curl_slist_append(list.release(), header.c_str()));
    };
    if (!token.empty()) addHeader("Authorization: Bearer " + token);
    for (const auto& [name, value] : headers) addHeader(name + ": " + value);
    // The server answers a large body only once it has read it, so curl need not ask first.
    addHeader("Expect:");

    Reply reply;
    const std::string url = _baseUrl + path;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PATH_AS_IS, 1L);
    if (!body.empty() || method == "POST" || method == "PUT") {
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, list.get());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, &AppendHeader);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &reply.headers);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 60L);
    const CURLcode result = curl_easy_perform(curl.get());
    EXPECT_EQ(result, CURLE_OK) << method << " " << path << ": " << curl_easy_strerror(result);
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
}

Reply Client::SignUp(const std::string& email, const std::string& password) const {
    return Call("POST", "/auth/sign-up", nlohmann::json{{"email", email}, {"password", password}}.dump());
}

Reply Client::SignIn(const std::string& email, const std::string& password) const {
    return Call("POST", "/auth/sign-in", nlohmann::json{{"email", email}, {"password", password}}.dump());
}

User Client::NewUser() const {
    static std::atomic<int> count = 0;
    const std::string email = "player" + std::to_string(++count) + "@velmora.test";
    const auto reply = SignUp(email, "secret-password");
    EXPECT_EQ(reply.status, 200) << reply.body;
    const auto json = reply.Json();
    if (!json.is_object() || !json.contains("uid")) return {};
    return {json["uid"], json["token"], email};
}

}  // namespace velmora::server::testing_support
