#include "sign_in_flows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/text/encodings.h"
#include "platform/text/strings.h"

namespace velmora::server::testing_support {
namespace {

std::string HtmlUnescape(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities) text = text::Replace(text, from, to);
    return text;
}

std::string Attribute(const std::string& tag, const std::string& name) {
    const std::regex pattern("\\s" + name + "=\"([^\"]*)\"");
    std::smatch match;
    return std::regex_search(tag, match, pattern) ? HtmlUnescape(match[1]) : std::string();
}

std::string PathOf(const std::string& url, const std::string& base) {
    return url.starts_with(base) ? url.substr(base.size()) : url;
}

Authorized Authorize(const Client& http, const std::string& path, const Fields& query, const std::string& field,
                     const std::string& value, std::int64_t clockMs) {
    Authorized authorized;
    for (const auto& [name, text] : query) {
        if (name == "redirect_uri") authorized.redirectUri = text;
    }
    std::string address = path;
    char separator = '?';
    for (const auto& [name, text] : query) {
        address += separator + text::UrlEscape(name) + "=" + text::UrlEscape(text);
        separator = '&';
    }
    Headers headers;
    if (clockMs) headers.emplace_back(kClockHeader, std::to_string(clockMs));
    const auto page = http.Call("GET", address, "", "", headers);
    EXPECT_EQ(page.status, 200) << page.body;
    EXPECT_NE(page.body.find("песочница"), std::string::npos);
    EXPECT_NE(page.body.find("<button type=\"submit\">Войти</button>"), std::string::npos);
    auto fields = FormFields(page.body);
    EXPECT_FALSE(fields[field].empty()) << "the field " << field << " comes filled";
    if (!value.empty()) fields[field] = value;
    const auto pressed = PostForm(http, address, Fields(fields.begin(), fields.end()), clockMs);
    EXPECT_EQ(pressed.status, 302) << pressed.body;
    authorized.location = pressed.headers.count("location") ? pressed.headers.at("location") : "";
    authorized.answer = QueryOf(authorized.location);
    return authorized;
}

}  // namespace

std::string FormBody(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += text::UrlEscape(name) + "=" + text::UrlEscape(value);
    }
    return body;
}

std::map<std::string, std::string> FormFields(const std::string& html) {
    std::map<std::string, std::string> fields;
    const std::regex input("<input[^>]*>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), input); it != std::sregex_iterator(); ++it) {
        const std::string tag = it->str();
        fields[Attribute(tag, "name")] = Attribute(tag, "value");
    }
    return fields;
}

std::string MetaContent(const std::string& html, const std::string& name) {
    const std::regex meta("<meta[^>]*>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), meta); it != std::sregex_iterator(); ++it) {
        const std::string tag = it->str();
        if (Attribute(tag, "name") == name || Attribute(tag, "http-equiv") == name) return Attribute(tag, "content");
    }
    return {};
}

std::map<std::string, std::string> QueryOf(const std::string& url) {
    std::map<std::string, std::string> query;
    const auto start = url.find('?');
    if (start == std::string::npos) return query;
    for (const auto& pair : text::Split(std::string_view(url).substr(start + 1), '&')) {
        const auto equals = pair.find('=');
        query[text::UrlUnescape(pair.substr(0, equals))] =
            equals == std::string::npos ? "" : text::UrlUnescape(pair.substr(equals + 1));
    }
    return query;
}

Reply PostForm(const Client& http, const std::string& path, const Fields& fields, std::int64_t clockMs) {
    Headers headers{{"Content-Type", "application/x-www-form-urlencoded"}};
    if (clockMs) headers.emplace_back(kClockHeader, std::to_string(clockMs));
    return http.Call("POST", PathOf(path, http.BaseUrl()), FormBody(fields), "", headers);
}

Authorized AuthorizeVk(const Client& http, const std::string& user, std::int64_t clockMs) {
    const std::string verifier = text::Base64Url(text::SecureRandomBytes(36));
    const std::string redirect = http.BaseUrl() + "/Test/vk_callback.html?oauth2_params=" +
                                 text::Replace(text::Base64("vkid.personal_info"), "=", "");
    auto authorized = Authorize(http, "/sandbox/vk/authorize",
                                {{"state", "st" + verifier.substr(0, 6)},
                                 {"response_type", "code"},
                                 {"code_challenge", text::Base64Url(text::Sha256(verifier))},
                                 {"code_challenge_method", "S256"},
                                 {"client_id", kVkClientId},
                                 {"redirect_uri", redirect},
                                 {"lang_id", "0"},
                                 {"scheme", "bright_light"}},
                                "user_id", user, clockMs);
    authorized.verifier = verifier;
    return authorized;
}

Authorized AuthorizeGoogle(const Client& http, const std::string& email, std::int64_t clockMs) {
    const std::string verifier = text::Base64Url(text::SecureRandomBytes(36));
    auto authorized = Authorize(http, "/sandbox/google/authorize",
                                {{"response_type", "code"},
                                 {"client_id", kGoogleClientId},
                                 {"redirect_uri", kGoogleRedirect},
                                 {"scope", "openid email"},
                                 {"state", "gs" + verifier.substr(0, 6)},
                                 {"code_challenge", text::Base64Url(text::Sha256(verifier))},
                                 {"code_challenge_method", "S256"},
                                 {"nonce", "n-" + verifier.substr(0, 8)}},
                                "email", email, clockMs);
    authorized.verifier = verifier;
    return authorized;
}

Fields VkExchange(const Authorized& authorized) {
    return {{"grant_type", "authorization_code"},
            {"client_id", kVkClientId},
            {"code", authorized.answer.count("code") ? authorized.answer.at("code") : ""},
            {"code_verifier", authorized.verifier},
            {"redirect_uri", authorized.redirectUri},
            {"device_id", authorized.answer.count("device_id") ? authorized.answer.at("device_id") : ""}};
}

Fields GoogleExchange(const Authorized& authorized) {
    return {{"grant_type", "authorization_code"},
            {"code", authorized.answer.count("code") ? authorized.answer.at("code") : ""},
            {"redirect_uri", authorized.redirectUri},
            {"client_id", kGoogleClientId},
            {"code_verifier", authorized.verifier}};
}

std::vector<std::string> OutboxMails(const std::filesystem::path& outbox) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::exists(outbox)) {
        for (const auto& entry : std::filesystem::directory_iterator(outbox)) {
            if (entry.path().extension() == ".eml") files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> mails;
    for (const auto& file : files) {
        std::ifstream stream(file, std::ios::binary);
        const std::string raw((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        const auto split = raw.find("\r\n\r\n");
        const std::string headers = raw.substr(0, split);
        const auto text = text::FromBase64(text::Replace(raw.substr(split + 4), "\r\n", ""));
        mails.push_back(headers + "\r\n\r\n" + text.value_or("(not Base64)"));
    }
    return mails;
}

std::string ResetLinkIn(const std::string& mail) {
    const std::regex link("https?://[^/\\s]+(/reset/new_password\\?token=[A-Za-z0-9_%-]+)");
    std::smatch match;
    return std::regex_search(mail, match, link) ? match[1].str() : std::string();
}

}  // namespace velmora::server::testing_support
