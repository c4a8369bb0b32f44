#include "server_client.h"

#include <gtest/gtest.h>

#include <atomic>

#include "http_connection.h"

namespace velmora::server::testing_support {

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
    http_client::Connection connection;
    connection.Prepare({method, _baseUrl + path, body, token, headers, ""});
    const CURLcode result = connection.Perform();
    EXPECT_EQ(result, CURLE_OK) << method << " " << path << ": " << curl_easy_strerror(result);
    http_client::Answer answer = connection.Finished(result);
    return {answer.status, std::move(answer.body), std::move(answer.headers)};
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
