// The server's HTML: small pages in one shared style, readable on a phone, with no outside resources. Every page
// that posts to the game's web view does it through one script, which does nothing in an ordinary browser. For a
// reader without JavaScript a page names its messages in markup too: <meta name="velmora-message"> for the one
// it posts on load, data-velmora-message on a button that posts when pressed.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/http_message.h"

namespace velmora::server {

std::string HtmlEscape(std::string_view text);

struct Page {
    std::string title;
    // HTML, with every echoed text escaped already.
    std::string body;
    // Posted to the game as soon as the page loads; none when empty.
    std::string messageOnLoad;
    // An address the page opens at once; none when empty.
    std::string refreshTo;
};

Response HtmlPage(const Page& page, int status = 200);
Response Redirect(const std::string& location);

// `url` with these values added to its query, each URL-escaped.
std::string WithQuery(std::string url, const std::vector<std::pair<std::string, std::string>>& values);

// The fields of an application/x-www-form-urlencoded body, decoded; the first of a repeated name counts.
std::map<std::string, std::string> ParseForm(std::string_view body);

// A field of the form, or else of the query; empty when neither has it.
std::string FormValue(const std::map<std::string, std::string>& form, const Request& request, const std::string& name);

}  // namespace velmora::server
