// The browser's and the game's parts of the sandbox's sign-ins and of the password reset, done as a program
// without JavaScript does them: reading forms and meta tags, pressing the submit button, not following redirects.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "server_client.h"

namespace velmora::server::testing_support {

inline constexpr const char* kVkClientId = "51900001";
inline constexpr const char* kGoogleClientId = "velmora-local";
inline constexpr const char* kGoogleRedirect = "local.velmora.game:/oauth2redirect";
inline constexpr const char* kClockHeader = "X-Velmora-Clock";

using Fields = std::vector<std::pair<std::string, std::string>>;

std::string FormBody(const Fields& fields);
// The inputs of the page's form, with HTML entities decoded.
std::map<std::string, std::string> FormFields(const std::string& html);
// The content of <meta name="…">, or of <meta http-equiv="…">; empty when there is none.
std::string MetaContent(const std::string& html, const std::string& name);
// The decoded query of an address.
std::map<std::string, std::string> QueryOf(const std::string& url);

Reply PostForm(const Client& http, const std::string& path, const Fields& fields, std::int64_t clockMs = 0);

struct Authorized {
    std::string verifier;
    std::string redirectUri;
    // The address the sandbox sent the browser to, and its query.
    std::string location;
    std::map<std::string, std::string> answer;
};

// Opens the authorize page with a fresh verifier and presses "Войти" with the field as filled, or with `user`.
Authorized AuthorizeVk(const Client& http, const std::string& user = "", std::int64_t clockMs = 0);
Authorized AuthorizeGoogle(const Client& http, const std::string& email = "", std::int64_t clockMs = 0);

// The token exchange's form as the game posts it.
Fields VkExchange(const Authorized& authorized);
Fields GoogleExchange(const Authorized& authorized);

// Each mail of the outbox folder as its headers and its decoded text, oldest first.
std::vector<std::string> OutboxMails(const std::filesystem::path& outbox);
// The path and query of the reset link in a mail; empty when there is none.
std::string ResetLinkIn(const std::string& mail);

}  // namespace velmora::server::testing_support
