// Talks HTTP to the server under test, as the game's client would.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmora::server::testing_support {

struct Reply {
    long status = 0;
    std::string body;
    // Names in lower case.
    std::map<std::string, std::string> headers;

    nlohmann::json Json() const;
    // The "code" of an error answer; 0 when there is none.
    int Code() const;
    // X-Velmora-Change; -1 when it is missing.
    std::int64_t Change() const;
};

struct User {
    std::string uid;
    std::string token;
    std::string email;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

class Client {
public:
    explicit Client(std::string baseUrl) : _baseUrl(std::move(baseUrl)) {}

    const std::string& BaseUrl() const { return _baseUrl; }

    Reply Call(const std::string& method, const std::string& path, const std::string& body = "",
               const std::string& token = "", const Headers& headers = {}) const;
    Reply Get(const std::string& path, const std::string& token = "") const { return Call("GET", path, "", token); }
    Reply Put(const std::string& path, const std::string& body, const std::string& token) const {
        return Call("PUT", path, body, token);
    }

    Reply SignUp(const std::string& email, const std::string& password) const;
    Reply SignIn(const std::string& email, const std::string& password) const;
    // A new account under an address of its own; fails the test when that fails.
    User NewUser() const;

private:
    std::string _baseUrl;
};

}  // namespace velmora::server::testing_support
